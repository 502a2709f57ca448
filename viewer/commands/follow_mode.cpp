// Following is the view's (following_end), which the status line shows;
// the one host timer wakes the command loop for the next look.
#include "viewer/commands/follow_mode.h"

#include "platform/system/host_events.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/layout.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"

namespace {

// How often a followed file is looked at.
constexpr int kFollowLookMs = 200;

}  // namespace

void start_following() {
    view.following_end = true;
    host_timer_set(kFollowLookMs);
    show_the_end();
}

void stop_following() {
    view.following_end = false;
    host_timer_set(-1);
}

void keep_following() {
    if (view.following_end) host_timer_set(kFollowLookMs);
}

void show_the_end() {
    Line last = last_shown_line();
    if (!last) return;
    if (view.wrapping) {
        head_window_at(rows_before(last_row_of(last), static_cast<uint64_t>(page_step())));
        view.cur_line = last;
        keep_current_in_view();
        return;
    }
    view.cur_line = last;
    view.top_line = last;
    view.cursor_row = kFirstTextRow;
    for (; view.cursor_row < last_text_row() && prev_shown_line(view.top_line); ++view.cursor_row)
        view.top_line = prev_shown_line(view.top_line);
}
