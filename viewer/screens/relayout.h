// The screen under a pop-up, painted from the viewer's state: when the
// pop-up closes, on the rows it covered, and on the whole screen after the
// display changed size (key_resize), when the command loop fits its window
// to the new screen and an open pop-up then draws itself again over it at
// the new size, in the state it was in. Nothing of the screen is saved
// under a pop-up: what the state paints is what lay there.
#pragma once

#include "screen/keyboard.h"
#include "viewer/presentation/layout.h"

// The screen's own lines for its width, and the current line kept current
// and on a text row: when the bar's row is gone the window moves down just
// enough to keep it on the last one; in wrap mode as little as the line
// needs to show (keep_current_in_view).
void fit_window_to_screen();
// The screen that lies under a pop-up, on the rows that area covers (the
// whole width of each): the splash screen while it is open, else the status
// line, the text rows and the key bar among them.
void repaint_under(const ScreenRect& area);
// After a resize: fit_window_to_screen, then the whole screen repainted
// under the pop-up.
void repaint_under_popup();
// A pop-up's host event that changes what lies under it: a resize, or more
// of a stream, which is taken in as the command loop would; the screen under
// the pop-up is then painted again (repaint_under_popup), and the pop-up
// draws itself over it. False, with nothing done, for any other key.
bool repaint_under_popup_after(KeyCode event);
