// The viewer on a display that has changed size (key_resize). The command
// loop fits its window to the new screen and repaints it; a pop-up that is
// open paints the screen under it afresh and then draws itself again over
// it at the new size, in the state it was in.
#pragma once

// The screen's own lines for its width, and the current line kept current
// and on a text row: when the bar's row is gone the window moves down just
// enough to keep it on the last one.
void fit_window_to_screen();
// fit_window_to_screen, then the screen that lies under a pop-up painted
// again: the splash screen while it is open, else the key bar, the text rows
// and the status line.
void repaint_under_popup();
