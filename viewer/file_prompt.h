// The file-name prompt over rows 1 to 3, and the prompt window and its save
// area that it shares with the search prompt.
#pragma once

#include <cstdint>

#include "screen/cells.h"
#include "viewer/layout.h"

// The prompt window: rows 1 to 3 across the screen, its field on the middle
// row from column 1.
constexpr int kPromptTop = kFirstTextRow;
constexpr int kPromptBottom = kPromptTop + 2;
constexpr int kPromptFieldRow = kPromptTop + 1;
constexpr int kPromptFieldCol = 1;
constexpr int kPromptInsideWidth = kScreenCols - 2;

extern uint8_t prompt_save_area[scr_save_bytes(kPromptTop, 0, kPromptBottom, kLastCol)];

// Saves the rows that the prompt window covers, then opens it in attr_prompt.
void open_prompt_window(const char* title, const char* footer);
// Puts the covered rows back.
void close_prompt_window();

// Asks for the name of the document in view_file. False when the prompt was
// left with ESC; the name in the field is left in view_file either way.
bool ask_filespec();
// Start-up without a file name: the splash screen and the prompt on it, with
// ask_filespec's result.
bool show_splash_prompt();
