// Painting the viewer again from its state, under a pop-up or after the
// display changed size.
#include "viewer/screens/relayout.h"

#include <algorithm>

#include "viewer/document/document_input.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"

// Rebuilds the screen beneath a pop-up from the view's state. The window is fitted first, because
// painting reads the top line and cursor row that fitting may change; then the key bar, text rows
// and status line are painted where the area touches them. Stream input is taken in before both,
// so the new lines show.
void fit_window_to_screen() {
    fill_screen_lines();
    if (view.wrapping) {
        keep_current_in_view();
        return;
    }
    // Each line is one row here, so dropping a line at the top lifts cur_line by one.
    for (; view.cursor_row > last_text_row() && view.top_line; --view.cursor_row)
        view.top_line = next_shown_line(view.top_line);
}

void repaint_under(const ScreenRect& area) {
    if (view.splash_active) {
        paint_splash();
        return;
    }
    if (area.bottom >= key_bar_row()) paint_key_bar();
    const int first = std::max(area.top, kFirstTextRow);
    const int last = std::min(area.bottom, last_text_row());
    if (first <= last) paint_text_rows(first, last);
    if (area.top <= kStatusRow) paint_status();
}

void repaint_under_popup() {
    fit_window_to_screen();
    repaint_under(whole_screen());
}

bool repaint_under_popup_after(KeyCode event) {
    if (event == key_input) {
        take_document_input();
    } else if (event != key_resize) {
        return false;
    }
    repaint_under_popup();
    return true;
}
