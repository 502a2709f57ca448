// The file-name prompt over rows 1 to 3, and its save area (shared with the
// search prompt).
#pragma once

#include <cstdint>

#include "screen/cells.h"

constexpr int kAskOnly = 0;
constexpr int kReleaseThenAsk = 1;
constexpr int kReleaseOnly = 2;

extern uint8_t prompt_save_area[scr_save_bytes(1, 0, 3, 79)];

// 1 when the prompt was left with ESC, else 0; the name is left in view_file.
int ask_filespec(int mode);
// Start-up without a file name: the splash screen and the prompt on it.
// 1 when the prompt was left with ESC, else 0; the name is left in view_file.
int show_splash_prompt();
