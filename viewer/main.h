// The program's entry on the emulated PC, and the viewer's start and reset.
//
// The layers start and reset in a chain. The platform starts when its host
// resets the PC (pc_reset) and installs itself; the viewer's start begins
// with the screen kit's (vid_init). Each reset puts its layer back to what a
// process starts with and then resets the layer below, down to the PC.
#pragma once

#include "screen/saved_area.h"

struct PcConfig;

// The user's screen as it was at start, for the exit routine to put back.
struct UsersScreen {
    SavedArea area;
    int cursor_row = 0;
    int cursor_col = 0;

    bool operator==(const UsersScreen&) const = default;
};

extern UsersScreen users_screen;

// Start-up, then the document cycle. Never returns: the program ends
// through dos_exit.
[[noreturn]] void korvane_main(int argc, char** argv);
// The start-up before the first document: the display set up, the colour
// roles chosen, the user's screen saved and its restore registered.
void viewer_start();
// The viewer, the screen kit and the PC as a process starts with them, for
// tests. The document must have been released (free_document).
void viewer_reset(const PcConfig& config);
void restore_screen_at_exit();
