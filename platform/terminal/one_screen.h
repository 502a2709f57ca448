// -F: a document that fits on the terminal's screen is written there and
// Korvane ends at once, as less does under git's LESS=FRX. It fits when
// its rows, as the terminal folds them, leave the last row free for the
// shell's prompt. Several documents are written one after another, as cat
// writes them, when together they fit: one that fits alone would scroll
// the one before it off the screen.
//
// A file is measured whole. A pipe is measured once its writer has closed
// it, if that happens within the wait; its bytes are looked at without
// being taken, so that a document that does not fit is still all there for
// the viewer. Anything else, a compressed document and one of more than a
// screen's worth of bytes never fit: the viewer shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The text to write (terminal_text.h) when the documents of those names
// fit on a terminal of rows x cols; nullopt when they do not or it cannot
// be told.
std::optional<std::string> text_on_one_screen(const std::vector<std::string>& names, int rows,
                                              int cols, bool utf8, int wait_ms);

// The same on the terminal that standard output is, waiting 100 ms for a
// pipe.
std::optional<std::string> text_on_this_screen(const std::vector<std::string>& names);
