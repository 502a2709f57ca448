// Laying the viewer out again after the display changed size. Everything on
// the screen is painted anew from the viewer's state; nothing of the old
// screen is kept.
#include "viewer/screens/relayout.h"

#include "viewer/presentation/layout.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

void fit_window_to_screen() {
    fill_screen_lines();
    for (; cursor_row > last_text_row() && top_line; --cursor_row)
        top_line = next_line(top_line);
}

void repaint_under_popup() {
    fit_window_to_screen();
    if (splash_active) {
        paint_splash();
        return;
    }
    paint_key_bar();
    paint_window();
    paint_status();
}
