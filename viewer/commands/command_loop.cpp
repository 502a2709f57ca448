// The document cycle and the command loop. The cycle loads view_file, sorts
// its topics and puts the first line on row 1; the loop then repaints from
// one of its entry steps, reads one key and runs the command that the key
// table binds to it. Each command names the step at which the loop goes on;
// the steps run in order (key bar, text rows, status line, key), so going on
// at one step repaints everything after it. A restart (F2, or a topic that
// names an existing file) leaves the loop for the next turn of the cycle. A
// resize of the display fits the window to the new screen and repaints it
// all.
//
// The modern presentation has a table of its own keys (and the mouse)
// beside the classic one, and reads the keys of the pagers people know as
// the keys that do the same; a number typed before some of them is a count
// or a line number, as those pagers read it. --classic binds none of them.
// Its cycle goes through the documents of the run (document_switch.h), and a
// document's "+" command runs on its first screen as its first key would.
#include "viewer/commands/command_loop.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "platform/pc/platform.h"
#include "screen/cells.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"
#include "viewer/commands/count_waits.h"
#include "viewer/commands/document_changes.h"
#include "viewer/commands/document_switch.h"
#include "viewer/commands/dos_commands.h"
#include "viewer/commands/edit_command.h"
#include "viewer/commands/follow_mode.h"
#include "viewer/commands/go_to_line.h"
#include "viewer/commands/line_modes.h"
#include "viewer/commands/mouse_commands.h"
#include "viewer/commands/navigation.h"
#include "viewer/commands/secure_mode.h"
#include "viewer/commands/start_command.h"
#include "viewer/commands/typed_count.h"
#include "viewer/commands/typed_options.h"
#include "viewer/document/document_input.h"
#include "viewer/document/document_list.h"
#include "viewer/document/document_watch.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/help_window.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/topic_index.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/filter_view.h"
#include "viewer/search/match_mark.h"
#include "viewer/search/pattern_search.h"
#include "viewer/search/search.h"
#include "viewer/search/search_marks.h"

namespace {

enum class LoopStep { key_bar, text_rows, status_line, next_key, restart };

struct KeyBinding {
    KeyCode key;
    LoopStep (*run)();
};

// A key that takes the number typed before it.
struct CountedBinding {
    KeyCode key;
    LoopStep (*run)(const TypedCount& count);
};

// The searches: in the modern presentation the text found is marked, and
// the text shifted so that it shows. A search forward that met the end of
// the lines counted so far goes on in the lines to come.
LoopStep show_found_text(const std::optional<LineMatch>& found) {
    if (show_found_match(found)) return LoopStep::text_rows;
    search_waits_for_lines();
    return LoopStep::status_line;
}

// n and N: the last search again, in its own direction or against it.
LoopStep repeat_search(bool other_way) {
    const SearchDirection direction = last_search.direction;
    const SearchDirection way = other_way ? opposite(direction) : direction;
    return show_found_text(find_again_toward(way));
}

LoopStep text_rows_if(bool moved) {
    return moved ? LoopStep::text_rows : LoopStep::status_line;
}

// The exit status of Ctrl-C with -K, as for a program that SIGINT ended.
constexpr int kInterruptedStatus = 130;

// 123g, 123G, 50p: the line that the text names heads the window, as ALT-L
// puts it.
LoopStep go_to_line_named(const std::string& text) {
    return text_rows_if(line_or_wait(text));
}

LoopStep go_to_typed_line() {
    const std::optional<std::string> named = go_to_line();
    return named ? go_to_line_named(*named) : LoopStep::status_line;
}

LoopStep go_to_counted_line(const TypedCount& count) {
    return go_to_line_named(std::to_string(*count.number()));
}

// p and %: the share typed before it, or the start.
LoopStep go_to_share(const TypedCount& count) {
    return go_to_line_named((count.typed() ? count.text() : "0") + "%");
}

// 5j, 5 Enter: the bar that many lines down; 5k up.
LoopStep counted_lines_down(const TypedCount& count) {
    lines_down(*count.number());
    return LoopStep::text_rows;
}

LoopStep counted_lines_up(const TypedCount& count) {
    lines_up(*count.number());
    return LoopStep::text_rows;
}

// Nd and Nu: N lines, and d and u move by N from then on.
LoopStep counted_half_page(const TypedCount& count, bool (*move)()) {
    view.half_page_lines =
        static_cast<uint32_t>(std::clamp<uint64_t>(*count.number(), 1, UINT32_MAX));
    return text_rows_if(move());
}

// F2: the document stays under the prompt, so that a resize can lay it out
// again, and is released once the prompt closes, before the next one is
// loaded; ESC at the PC's prompt then ends the program, while today's goes
// back to the document as it was, as it does when the name does not open.
LoopStep open_another_file() {
    if (secure_mode_refuses("Opening another file")) return LoopStep::status_line;
    const std::string shown = view.view_file;
    const bool accepted = presentation.todays_prompts ? ask_another_file() : ask_filespec();
    if (!accepted && presentation.todays_prompts) return LoopStep::status_line;
    // A stream cannot be read again: its own name given back keeps it.
    if (accepted && view.view_file == shown && document.reload_name.empty())
        return LoopStep::key_bar;
    close_document();
    if (!accepted) dos_exit(0);
    replace_listed_document(view.view_file);
    return LoopStep::restart;
}

LoopStep show_index() {
    choose_topic();
    // A topic's file is one that was not named.
    if (view.link_pending && secure_mode_refuses("Opening another file")) view.link_pending = false;
    if (!follow_chosen_topic()) return LoopStep::text_rows;
    replace_listed_document(view.view_file);
    return LoopStep::restart;
}

LoopStep run_shell() {
    if (secure_mode_refuses("The shell")) return LoopStep::status_line;
    run_command_shell();
    return LoopStep::key_bar;
}

LoopStep run_interpreter() {
    if (secure_mode_refuses("Running a command")) return LoopStep::status_line;
    run_map_command();
    bios_read_key();
    return LoopStep::text_rows;
}

LoopStep print_lines(void (*printing)()) {
    if (!secure_mode_refuses("Printing")) printing();
    return LoopStep::status_line;
}

LoopStep switch_or_stay(int step) {
    return switch_document(step) ? LoopStep::restart : LoopStep::status_line;
}

// The key after the colon; a stream's lines and a resize that come before
// it show under the colon, as under a pop-up.
KeyCode second_key() {
    for (;;) {
        const KeyCode key = key_read_or_event();
        if (!repaint_under_popup_after(key) && !is_host_event(key)) return key;
    }
}

// less's commands of two keys: :n and :p the next and previous document,
// :e another file (as F2), :q quit. The colon shows until the second key.
LoopStep colon_command() {
    show_message(":");
    const KeyCode key = second_key();
    dismiss_message();
    switch (key) {
        case 'n':
            return switch_or_stay(1);
        case 'p':
            return switch_or_stay(-1);
        case 'e':
            return open_another_file();
        case 'q':
            dos_exit(0);
        default:
            return LoopStep::status_line;
    }
}

LoopStep interrupt() {
    if (presentation.quit_on_interrupt) dos_exit(kInterruptedStatus);
    return LoopStep::status_line;
}

// ALT-R: the document read again. The found text's mark does not outlive
// the text it was found in.
LoopStep reload() {
    const bool marked = view.match_mark.has_value();
    view.match_mark.reset();
    return text_rows_if(reload_document() || marked);
}

// v: the editor had the terminal, and the document is read again; secure
// mode runs no editor.
LoopStep edit() {
    if (secure_mode_refuses("Editing") || !edit_document()) return LoopStep::status_line;
    view.match_mark.reset();
    return LoopStep::key_bar;
}

LoopStep run_key(KeyCode key, const TypedCount& count);

LoopStep use_mouse() {
    const MouseCommand command = run_mouse_command(mouse_report());
    switch (command.outcome) {
        case MouseCommand::Outcome::bar_moved:
            return LoopStep::status_line;
        case MouseCommand::Outcome::jumped:
            return LoopStep::text_rows;
        case MouseCommand::Outcome::key:
            return run_key(command.key, TypedCount{});
        case MouseCommand::Outcome::nothing:
            break;
    }
    return LoopStep::next_key;
}

// The keys of the pagers people know, which the modern presentation reads
// as the keys that do the same.
struct KeyAlias {
    KeyCode key;
    KeyCode same_as;
};

// clang-format off
constexpr KeyBinding kKeyTable[] = {
    {key_esc,       []() -> LoopStep { dos_exit(0); }},
    {key_enter,     [] { line_down(); return LoopStep::status_line; }},
    {key_down,      [] { line_down(); return LoopStep::status_line; }},
    {key_up,        [] { line_up(); return LoopStep::status_line; }},
    {key_page_down, [] { return text_rows_if(page_down()); }},
    {key_page_up,   [] { return text_rows_if(page_up()); }},
    {key_home,      [] { to_top(); return LoopStep::text_rows; }},
    {key_end,       [] { return text_rows_if(end_or_wait()); }},
    {key_right,     [] { scroll_right(); return LoopStep::next_key; }},
    {key_left,      [] { scroll_left(); return LoopStep::next_key; }},
    {key_alt_t,     [] { toggle_tag(); return LoopStep::text_rows; }},
    {key_alt_u,     [] { untag_lines(); return LoopStep::text_rows; }},
    {'P',           [] { return print_lines(print_all); }},
    {key_alt_p,     [] { return print_lines(print_tagged); }},
    {key_f1,        [] { show_help(); return LoopStep::status_line; }},
    {key_f2,        open_another_file},
    {key_f3,        [] { return show_found_text(find_first()); }},
    {key_f4,        [] { return show_found_text(find_again()); }},
    {key_f10,       run_shell},
    {key_alt_g,     run_interpreter},
    {key_alt_i,     show_index},
    {key_resize,    [] { fit_window_to_screen(); return LoopStep::key_bar; }},
    {key_input,     [] { return LoopStep::next_key; }},
    {key_timer,     [] { keep_following(); return LoopStep::next_key; }},
};

// The modern presentation's own keys.
constexpr KeyBinding kModernKeyTable[] = {
    {key_alt_l,     [] { return go_to_typed_line(); }},
    {key_shift_f3,  [] { return show_found_text(find_back()); }},
    {key_shift_f4,  [] { return show_found_text(find_back_again()); }},
    {'/',           [] { return show_found_text(find_pattern(SearchDirection::forward)); }},
    {'?',           [] { return show_found_text(find_pattern(SearchDirection::backward)); }},
    {'n',           [] { return repeat_search(false); }},
    {'N',           [] { return repeat_search(true); }},
    {'&',           [] { return text_rows_if(filter_lines()); }},
    {key_alt_m,     [] { switch_match_marks(); return LoopStep::text_rows; }},
    {key_ctrl_right, [] { shift_right_half(); return LoopStep::next_key; }},
    {key_ctrl_left, [] { shift_left_half(); return LoopStep::next_key; }},
    {'$',           [] { shift_to_line_end(); return LoopStep::next_key; }},
    {'0',           [] { shift_to_line_start(); return LoopStep::next_key; }},
    {key_alt_w,     [] { switch_wrapping(); return LoopStep::text_rows; }},
    {'#',           [] { switch_numbering(); return LoopStep::text_rows; }},
    {'-',           [] { return text_rows_if(set_option()); }},
    {key_alt_r,     reload},
    {'F',           [] { start_following(); return LoopStep::text_rows; }},
    {':',           colon_command},
    {key_alt_n,     [] { return switch_or_stay(1); }},
    {key_alt_b,     [] { return switch_or_stay(-1); }},
    {key_ctrl_c,    interrupt},
    {key_ctrl_d,    [] { return text_rows_if(half_page_down()); }},
    {key_ctrl_u,    [] { return text_rows_if(half_page_up()); }},
    {'p',           [] { return go_to_share(TypedCount{}); }},
    {'v',           edit},
    {key_mouse,     use_mouse},
};

// What a number typed first makes of a key, in the modern presentation.
constexpr CountedBinding kCountedKeyTable[] = {
    {key_enter,     counted_lines_down},
    {key_down,      counted_lines_down},
    {key_up,        counted_lines_up},
    {key_page_down, [](const TypedCount& c) { return text_rows_if(window_down(*c.number())); }},
    {key_page_up,   [](const TypedCount& c) { return text_rows_if(window_up(*c.number())); }},
    {key_home,      go_to_counted_line},
    {key_end,       go_to_counted_line},
    {key_ctrl_d,    [](const TypedCount& c) { return counted_half_page(c, half_page_down); }},
    {key_ctrl_u,    [](const TypedCount& c) { return counted_half_page(c, half_page_up); }},
    {'p',           go_to_share},
};

constexpr KeyAlias kPagerKeys[] = {
    {'q', key_esc},
    {' ', key_page_down},
    {'b', key_page_up},
    {'g', key_home},
    {'G', key_end},
    {'j', key_down},
    {'k', key_up},
    {'h', key_f1},
    {'f', key_page_down},
    {key_ctrl_f, key_page_down},
    {key_ctrl_b, key_page_up},
    {'e', key_down},
    {key_ctrl_e, key_down},
    {'y', key_up},
    {key_ctrl_y, key_up},
    {'d', key_ctrl_d},
    {'u', key_ctrl_u},
    {'%', 'p'},
};
// clang-format on

// What a change of the document's file seen before a key repaints.
LoopStep step_for(FileNews news) {
    switch (news) {
        case FileNews::lines_lost:
            return LoopStep::text_rows;
        case FileNews::changed:
            return LoopStep::status_line;
        case FileNews::none:
            break;
    }
    return LoopStep::next_key;
}

// New lines show when the window reached the end of the document before,
// or when it follows the end; else only #REC grows.
LoopStep show_new_lines(bool end_was_in_view) {
    if (!view.top_line) {
        head_window_with(first_shown_line());
        return LoopStep::text_rows;
    }
    if (view.following_end) show_the_end();
    return view.following_end || end_was_in_view ? LoopStep::text_rows : LoopStep::status_line;
}

template <class Binding, size_t Size>
const Binding* binding_of(KeyCode key, const Binding (&table)[Size]) {
    const auto* binding = std::find_if(std::begin(table), std::end(table),
                                       [key](const Binding& b) { return b.key == key; });
    return binding == std::end(table) ? nullptr : binding;
}

KeyCode same_key_as(KeyCode key) {
    for (const KeyAlias& alias : kPagerKeys) {
        if (alias.key == key) return alias.same_as;
    }
    return key;
}

// A key outside the tables only refreshes the status line; one that takes
// no count does what it does without one. --classic knows none of the
// modern keys.
LoopStep run_key(KeyCode key, const TypedCount& count) {
    const KeyBinding* binding = nullptr;
    if (presentation.own_keys) {
        key = same_key_as(key);
        const CountedBinding* counted = binding_of(key, kCountedKeyTable);
        if (counted && count.typed()) return counted->run(count);
        binding = binding_of(key, kModernKeyTable);
    }
    if (!binding) binding = binding_of(key, kKeyTable);
    return binding ? binding->run() : LoopStep::status_line;
}

// The key bar's row: the count while one is typed.
void paint_count_or_key_bar(const TypedCount& count) {
    if (count.typed()) {
        paint_typed_count(count);
    } else {
        paint_key_bar();
    }
}

// A digit, a point or Backspace typed into the count; ESC drops it. True
// when the key went no further.
bool count_took(TypedCount& count, KeyCode key) {
    if (!presentation.own_keys || is_host_event(key)) return false;
    if (key == key_esc && count.typed()) {
        count.clear();
    } else if (!count.take(key)) {
        return false;
    }
    paint_count_or_key_bar(count);
    return true;
}

// The first document of the run with two or more topics opens with the
// index over its first screen, as if ALT-I had been pressed (topics that a
// stream brings later do not open it), where the presentation opens it.
KeyCode next_key(bool first_of_document) {
    const bool wanted = view.index_on_start && presentation.opens_index;
    if (first_of_document && wanted && topics.index_count != 0) {
        view.index_on_start = false;
        return key_alt_i;
    }
    return key_read_or_event();
}

// A "+" command: the window where it takes the document.
LoopStep run_start_command(const StartCommand& command) {
    switch (command.kind) {
        case StartCommand::Kind::line:
            return go_to_line_named(command.text);
        case StartCommand::Kind::top:
            return LoopStep::next_key;
        case StartCommand::Kind::end:
            return text_rows_if(end_or_wait());
        case StartCommand::Kind::find:
            return show_found_text(find_from_end(command.text, SearchDirection::forward));
        case StartCommand::Kind::find_back:
            return show_found_text(find_from_end(command.text, SearchDirection::backward));
        case StartCommand::Kind::follow:
            start_following();
            return LoopStep::text_rows;
    }
    return LoopStep::next_key;
}

void run_command_loop(std::optional<StartCommand> start) {
    LoopStep step = LoopStep::key_bar;
    bool first_key = true;
    TypedCount count;
    while (step != LoopStep::restart) {
        // Whatever the command did to the window, wrap mode shows the
        // current line.
        if (keep_current_in_view()) step = std::min(step, LoopStep::text_rows);
        if (step == LoopStep::key_bar) paint_count_or_key_bar(count);
        if (step <= LoopStep::text_rows) paint_window();
        if (step <= LoopStep::status_line) {
            paint_status();
            cur_set(view.cursor_row, 0);
        }
        if (start) {
            step = run_start_command(*start);
            start.reset();
            continue;
        }
        const KeyCode key = next_key(first_key);
        first_key = false;
        // Any key (or the mouse) ends following; F only that.
        if (view.following_end && (!is_host_event(key) || key == key_mouse)) {
            stop_following();
            if (key == 'F') {
                step = LoopStep::status_line;
                continue;
            }
        }
        // A key ends a wait for the count; ESC does nothing more.
        if (view.count_wait && !is_host_event(key)) {
            stop_count_wait();
            if (key == key_esc || (presentation.own_keys && same_key_as(key) == key_esc)) {
                step = LoopStep::key_bar;
                continue;
            }
        }
        if (!is_host_event(key) || key == key_mouse) dismiss_message();
        if (count_took(count, key)) {
            step = LoopStep::next_key;
            continue;
        }
        const bool end_was_in_view = !view.bottom_line || view.bottom_line == last_shown_line();
        const uint64_t lines_before = document.line_total;
        const bool unfinished_before = document_unfinished();
        const char* news_before = document_news();
        const FileNews news = look_at_document_file(view.following_end);
        // What a stream has brought, at its input event or at any key (a
        // pop-up that was open meanwhile waited past the event).
        take_document_input();
        step = run_key(key, count);
        if (step == LoopStep::restart) break;
        keep_document_news();
        // The key (or the mouse) had the count; the key bar comes back.
        if (count.typed() && (!is_host_event(key) || key == key_mouse)) {
            count.clear();
            paint_count_or_key_bar(count);
        }
        step = std::min(step, step_for(news));
        // A stream that stopped at the memory budget says so at once.
        if (document_news() != news_before) step = std::min(step, LoopStep::status_line);
        if (document.line_total != lines_before || news == FileNews::lines_lost) {
            filter_new_lines();
            step = std::min(step, show_new_lines(end_was_in_view));
        }
        // A command that waited for the count is done once the lines it
        // needs are in (and judged by a filter view).
        if (view.count_wait && resume_count_wait()) step = std::min(step, LoopStep::text_rows);
        // #REC> becomes #REC= once no more lines come.
        if (document_unfinished() != unfinished_before)
            step = std::min(step, LoopStep::status_line);
        if (const std::optional<MatchMark> marked = view.match_mark; drop_match_mark_after_move())
            repaint_line(marked->line);
    }
}

}  // namespace

void run_document_cycle() {
    for (;;) {
        note_document_directory();
        load_file(view.view_file);
        start_document();
        run_command_loop(presentation.several_documents ? arrive_at_document() : std::nullopt);
    }
}
