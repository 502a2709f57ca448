// The wait is the view's (view.count_wait), its sign a message on the key
// bar's row (message_line.h) that stays until the wait ends.
#include "viewer/commands/count_waits.h"

#include "viewer/commands/go_to_line.h"
#include "viewer/commands/navigation.h"
#include "viewer/document/document_input.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/match_mark.h"
#include "viewer/search/search.h"

namespace {

void wait_for(const CountWait& wait, const std::string& sign) {
    view.count_wait = wait;
    show_message(sign + " (a key stops)");
}

bool is_share(const std::string& text) {
    return text.find('%') != std::string::npos;
}

// Whether the lines counted so far hold the line that text names.
bool counted_to(const std::string& text) {
    if (!lines_being_counted()) return true;
    if (is_share(text)) return false;
    const std::optional<uint64_t> number = line_number_for(text, UINT64_MAX);
    return number && *number <= document.line_total;
}

// In a filter view, the line that the view shows there.
bool go_to_named_line(const std::string& text) {
    const Line line = shown_line_named(text);
    if (!line) return false;
    head_window_with(line);
    return true;
}

// The lines that came since are searched; true when the text was found.
bool search_on(CountWait& wait) {
    const Line from = line_by_number(document.first_line_no + wait.search_from);
    wait.search_from = document.line_total;
    return show_found_match(find_on_from(from));
}

void end_wait() {
    view.count_wait.reset();
    dismiss_message();
}

}  // namespace

bool show_found_match(const std::optional<LineMatch>& found) {
    if (!found) return false;
    head_window_with(found->line);
    if (presentation.marks_found_text) mark_found_text(*found, text_width());
    return true;
}

bool end_or_wait() {
    if (lines_being_counted()) {
        wait_for({CountWait::Kind::end, "", 0}, "Counting the lines to the end");
        return false;
    }
    to_bottom();
    return true;
}

bool line_or_wait(const std::string& text) {
    if (counted_to(text)) return go_to_named_line(text);
    wait_for({CountWait::Kind::line, text, 0}, "Counting the lines to " + text);
    return false;
}

void search_waits_for_lines() {
    if (!last_search.awaits_lines) return;
    wait_for({CountWait::Kind::search, "", document.line_total},
             "Searching the lines as they are counted");
}

bool resume_count_wait() {
    if (!view.count_wait) return false;
    CountWait& wait = *view.count_wait;
    bool moved = false;
    switch (wait.kind) {
        case CountWait::Kind::end:
            if (lines_being_counted()) return false;
            to_bottom();
            moved = true;
            break;
        case CountWait::Kind::line:
            if (!counted_to(wait.line)) return false;
            moved = go_to_named_line(wait.line);
            break;
        case CountWait::Kind::search:
            moved = search_on(wait);
            if (!moved && lines_being_counted()) return false;
            if (!moved) {
                // Its own word replaces the sign.
                view.count_wait.reset();
                tell_not_found();
                return false;
            }
    }
    end_wait();
    return moved;
}

void stop_count_wait() {
    if (view.count_wait) end_wait();
}
