// How the PC's screen fits the terminal it is shown on, and the display
// size that follows a terminal.
//
// The screen sits at the terminal's top-left. A terminal at least as large
// shows all of it (and blanks around it); a smaller one shows the part that
// fits and gives its last row to a notice of the size that Korvane needs.
#pragma once

#include <string>

#include "platform/pc/pc.h"

struct ScreenFit {
    int shown_rows = 0;     // rows of the screen shown, from row 0
    int shown_columns = 0;  // columns of the screen shown, from column 0
    int notice_row = -1;    // the terminal row of the notice, -1 for none
    std::string notice;     // cut to the terminal's width
};

ScreenFit fit_screen(int terminal_rows, int terminal_columns, int screen_rows, int screen_columns);

// The display for a terminal of this size: the terminal's own, but never
// smaller than smallest nor larger than the PC's largest display.
DisplaySize display_for_terminal(int terminal_rows, int terminal_columns, DisplaySize smallest);
