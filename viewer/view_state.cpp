// The viewer's globals outside the line store and the topic table: the
// document's name, the user's screen as it was at start, the window's
// position in the document, tagging, and the link a topic hands to the loop.
#include "viewer/view_state.h"

#include <cstring>

std::string view_file;
uint8_t saved_screen[kScreenSaveBytes];
int saved_cursor_row;
int saved_cursor_col;
char blank_line[kScreenCols + 1];
bool index_on_start = true;
bool splash_active;

int cursor_row = kFirstTextRow;
LineRec* top_line;
LineRec* bottom_line;
int16_t h_offset;
bool tag_mode;
uint32_t tag_anchor;

bool link_pending;
std::string link_name;

void fill_blank_line() {
    std::memset(blank_line, ' ', kScreenCols);
    blank_line[kScreenCols] = '\0';
}

void reset_view_state() {
    view_file.clear();
    std::memset(saved_screen, 0, sizeof saved_screen);
    saved_cursor_row = 0;
    saved_cursor_col = 0;
    std::memset(blank_line, 0, sizeof blank_line);
    index_on_start = true;
    splash_active = false;

    cursor_row = kFirstTextRow;
    top_line = nullptr;
    bottom_line = nullptr;
    h_offset = 0;
    tag_mode = false;
    tag_anchor = 0;

    link_pending = false;
    link_name.clear();
}
