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
// the classic keys that do the same; --classic binds none of them.
#include "viewer/commands/command_loop.h"

#include <algorithm>
#include <iterator>

#include "platform/pc/platform.h"
#include "screen/cells.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"
#include "viewer/commands/document_changes.h"
#include "viewer/commands/dos_commands.h"
#include "viewer/commands/follow_mode.h"
#include "viewer/commands/go_to_line.h"
#include "viewer/commands/mouse_commands.h"
#include "viewer/commands/navigation.h"
#include "viewer/document/document_watch.h"
#include "viewer/document/line_store.h"
#include "viewer/document/stream_document.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/help_window.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/topic_index.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/match_mark.h"
#include "viewer/search/search.h"

namespace {

enum class LoopStep { key_bar, text_rows, status_line, next_key, restart };

struct KeyBinding {
    KeyCode key;
    LoopStep (*run)();
};

// F3 and F4: a line found heads the window.
LoopStep show_found(Line found) {
    if (!found) return LoopStep::status_line;
    view.top_line = found;
    view.cur_line = found;
    view.cursor_row = kFirstTextRow;
    return LoopStep::text_rows;
}

// The searches: in the modern presentation the text found is marked, and
// the text shifted so that it shows.
LoopStep show_found_text(Line found) {
    if (found && presentation.marks_found_text) mark_found_text(found, screen_cols());
    return show_found(found);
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

// F2: the document stays under the prompt, so that a resize can lay it out
// again, and is released once the prompt closes, before the next one is
// loaded; ESC at the PC's prompt then ends the program, while today's goes
// back to the document as it was, as it does when the name does not open.
LoopStep open_another_file() {
    const bool accepted = presentation.todays_prompts ? ask_another_file() : ask_filespec();
    if (!accepted && presentation.todays_prompts) return LoopStep::status_line;
    close_document();
    if (!accepted) dos_exit(0);
    return LoopStep::restart;
}

LoopStep show_index() {
    choose_topic();
    return follow_chosen_topic() ? LoopStep::restart : LoopStep::text_rows;
}

// ALT-R: the document read again. The found text's mark does not outlive
// the text it was found in.
LoopStep reload() {
    const bool marked = view.match_mark.has_value();
    view.match_mark.reset();
    return text_rows_if(reload_document() || marked);
}

LoopStep run_key(KeyCode key);

LoopStep use_mouse() {
    const MouseCommand command = run_mouse_command(mouse_report());
    switch (command.outcome) {
        case MouseCommand::Outcome::bar_moved:
            return LoopStep::status_line;
        case MouseCommand::Outcome::jumped:
            return LoopStep::text_rows;
        case MouseCommand::Outcome::key:
            return run_key(command.key);
        case MouseCommand::Outcome::nothing:
            break;
    }
    return LoopStep::next_key;
}

// The keys of the pagers people know, which the modern presentation reads
// as the classic keys that do the same.
struct KeyAlias {
    KeyCode key;
    KeyCode classic_key;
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
    {key_end,       [] { to_bottom(); return LoopStep::text_rows; }},
    {key_right,     [] { scroll_right(); return LoopStep::next_key; }},
    {key_left,      [] { scroll_left(); return LoopStep::next_key; }},
    {key_alt_t,     [] { toggle_tag(); return LoopStep::text_rows; }},
    {key_alt_u,     [] { untag_lines(); return LoopStep::text_rows; }},
    {'P',           [] { print_all(); return LoopStep::status_line; }},
    {key_alt_p,     [] { print_tagged(); return LoopStep::status_line; }},
    {key_f1,        [] { show_help(); return LoopStep::status_line; }},
    {key_f2,        open_another_file},
    {key_f3,        [] { return show_found_text(find_first()); }},
    {key_f4,        [] { return show_found_text(find_again()); }},
    {key_f10,       [] { run_command_shell(); return LoopStep::key_bar; }},
    {key_alt_g,     [] { run_map_command(); bios_read_key(); return LoopStep::text_rows; }},
    {key_alt_i,     show_index},
    {key_resize,    [] { fit_window_to_screen(); return LoopStep::key_bar; }},
    {key_input,     [] { return LoopStep::next_key; }},
    {key_timer,     [] { keep_following(); return LoopStep::next_key; }},
};

// The modern presentation's own keys.
constexpr KeyBinding kModernKeyTable[] = {
    {key_alt_l,     [] { return show_found(go_to_line()); }},
    {key_shift_f3,  [] { return show_found_text(find_back()); }},
    {key_shift_f4,  [] { return show_found_text(find_back_again()); }},
    {'n',           [] { return repeat_search(false); }},
    {'N',           [] { return repeat_search(true); }},
    {key_ctrl_right, [] { shift_right_half(); return LoopStep::next_key; }},
    {key_ctrl_left, [] { shift_left_half(); return LoopStep::next_key; }},
    {key_alt_r,     reload},
    {'F',           [] { start_following(); return LoopStep::text_rows; }},
    {key_mouse,     use_mouse},
};

constexpr KeyAlias kPagerKeys[] = {
    {'q', key_esc},
    {' ', key_page_down},
    {'b', key_page_up},
    {'g', key_home},
    {'G', key_end},
    {'j', key_down},
    {'k', key_up},
    {'/', key_f3},
    {'?', key_shift_f3},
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
        view.top_line = document.first_line;
        view.cur_line = document.first_line;
        view.cursor_row = kFirstTextRow;
        return LoopStep::text_rows;
    }
    if (view.following_end) show_the_end();
    return view.following_end || end_was_in_view ? LoopStep::text_rows : LoopStep::status_line;
}

template <size_t Size>
const KeyBinding* binding_of(KeyCode key, const KeyBinding (&table)[Size]) {
    const auto* binding = std::find_if(std::begin(table), std::end(table),
                                       [key](const KeyBinding& b) { return b.key == key; });
    return binding == std::end(table) ? nullptr : binding;
}

KeyCode classic_key_for(KeyCode key) {
    for (const KeyAlias& alias : kPagerKeys) {
        if (alias.key == key) return alias.classic_key;
    }
    return key;
}

// A key outside the tables only refreshes the status line. --classic knows
// none of the modern keys.
LoopStep run_key(KeyCode key) {
    const KeyBinding* binding = nullptr;
    if (presentation.own_keys) {
        key = classic_key_for(key);
        binding = binding_of(key, kModernKeyTable);
    }
    if (!binding) binding = binding_of(key, kKeyTable);
    return binding ? binding->run() : LoopStep::status_line;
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

void run_command_loop() {
    LoopStep step = LoopStep::key_bar;
    bool first_key = true;
    while (step != LoopStep::restart) {
        if (step == LoopStep::key_bar) paint_key_bar();
        if (step <= LoopStep::text_rows) paint_window();
        if (step <= LoopStep::status_line) {
            paint_status();
            cur_set(view.cursor_row, 0);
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
        if (!is_host_event(key) || key == key_mouse) dismiss_message();
        const bool end_was_in_view = !view.bottom_line || view.bottom_line == document.last_line;
        const uint32_t lines_before = document.line_total;
        const FileNews news = look_at_document_file(view.following_end);
        // What a stream has brought, at its input event or at any key (a
        // pop-up that was open meanwhile waited past the event).
        take_stream_input();
        step = run_key(key);
        if (step == LoopStep::restart) break;
        step = std::min(step, step_for(news));
        if (document.line_total != lines_before)
            step = std::min(step, show_new_lines(end_was_in_view));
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
        run_command_loop();
    }
}
