// The viewer's state outside the line store and the topic table.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/layout.h"
#include "viewer/line_store.h"

// The name of the document; the loader upper-cases it. Not limited to 80
// characters: a name from the command line or a topic link is kept whole.
extern std::string view_file;
extern uint8_t saved_screen[kScreenSaveBytes];
extern int saved_cursor_row;
extern int saved_cursor_col;
extern char blank_line[kScreenCols + 1];
extern bool index_on_start;
// While the splash prompt is open: its field shows no column counter.
extern bool splash_active;

extern int cursor_row;  // 1 to 23, the row of cur_line
extern LineRec* top_line;
extern LineRec* bottom_line;
extern int16_t h_offset;  // columns shifted left, a multiple of 5
extern bool tag_mode;
extern uint32_t tag_anchor;  // line_no where tagging began

extern bool link_pending;
extern std::string link_name;

// 80 spaces and the terminator, as start-up leaves it.
void fill_blank_line();
// These globals as the program starts with them.
void reset_view_state();
