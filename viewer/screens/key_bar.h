// The key bar on the screen's last row: the program's own text, and on a
// screen wider than the PC's, in the modern presentation, the names of keys
// that it adds, as many as fit. A click on the key bar presses the key that
// is named where it falls.
#pragma once

#include <optional>
#include <string>

#include "screen/keyboard.h"

// The key bar's text filled with blanks to width columns.
std::string key_bar_across(int width);
// The key named by the word of key_bar_line (view_state.h) at the column,
// NAME=WHAT; none over a blank.
std::optional<KeyCode> key_named_at(int col);
