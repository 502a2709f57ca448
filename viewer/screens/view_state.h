// The viewer's state outside the line store and the topic table.
#pragma once

#include <cstdint>
#include <string>

#include "screen/saved_area.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/layout.h"

// The name of the document; the loader upper-cases it. Not limited to 80
// characters: a name from the command line or a topic link is kept whole.
extern std::string view_file;
// The directory of the document as its name was given, up to and with the
// last slash (or backslash); empty for a name without one. The modern
// presentation looks for a topic's linked file there first.
extern std::string document_directory;
// The user's screen and cursor as they were at start.
extern SavedArea users_screen;
extern int saved_cursor_row;
extern int saved_cursor_col;
extern bool index_on_start;
// While the splash prompt is open: its field shows no column counter.
extern bool splash_active;

// The screen's own lines at its width (fill_screen_lines): blanks, the
// end-of-file marker with its label in the middle, and the key bar
// (key_bar.h).
extern std::string blank_line;
extern std::string eof_marker_line;
extern std::string key_bar_line;
// The layout of the status line as it was last painted.
extern StatusLayout status_shown;

extern int cursor_row;  // a text row, the row of cur_line
extern LineRec* top_line;
extern LineRec* bottom_line;
// Display columns shifted left: a multiple of kShiftStep, but where
// Ctrl-Left and Ctrl-Right put it (presentation.h).
extern uint32_t h_offset;
extern bool tag_mode;
extern uint32_t tag_anchor;  // line_no where tagging began

extern bool link_pending;
extern std::string link_name;

// The screen's own lines for the width of the screen now.
void fill_screen_lines();
// document_directory from view_file, before the loader upper-cases it.
void note_document_directory();
// These globals as the program starts with them.
void reset_view_state();
