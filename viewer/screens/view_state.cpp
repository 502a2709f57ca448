// The viewer's globals outside the line store and the topic table: the
// document's name and directory, the user's screen as it was at start, the lines that fill
// the screen's width, the window's position in the document, tagging, and
// the link a topic hands to the loop.
#include "viewer/screens/view_state.h"

#include <string_view>

#include "viewer/presentation/fixed_texts.h"
#include "viewer/screens/key_bar.h"

std::string view_file;
std::string document_directory;
SavedArea users_screen;
int saved_cursor_row;
int saved_cursor_col;
bool index_on_start = true;
bool splash_active;

std::string blank_line;
std::string eof_marker_line;
std::string key_bar_line;
StatusLayout status_shown = status_layout_on(kPcScreenCols, 0, 0, 0);

int cursor_row = kFirstTextRow;
LineRec* top_line;
LineRec* bottom_line;
uint32_t h_offset;
bool tag_mode;
uint32_t tag_anchor;

bool link_pending;
std::string link_name;

namespace {

// The marker's asterisks run across the screen, its label in the middle.
std::string marker_across(std::string_view marker, int width) {
    const size_t label_start = marker.find_first_not_of('*');
    const std::string_view label =
        marker.substr(label_start, marker.find_last_not_of('*') + 1 - label_start);
    std::string line(static_cast<size_t>(width), '*');
    line.replace(static_cast<size_t>(eof_label_col(static_cast<int>(label.size()))), label.size(),
                 label);
    return line;
}

}  // namespace

void fill_screen_lines() {
    const auto width = static_cast<size_t>(screen_cols());
    blank_line.assign(width, ' ');
    eof_marker_line = marker_across(eof_marker_text, screen_cols());
    key_bar_line = key_bar_across(screen_cols());
}

void note_document_directory() {
    const size_t last_separator = view_file.find_last_of("/\\");
    document_directory = last_separator == std::string::npos
                             ? std::string()
                             : view_file.substr(0, last_separator + 1);
}

void reset_view_state() {
    view_file.clear();
    document_directory.clear();
    users_screen = {};
    saved_cursor_row = 0;
    saved_cursor_col = 0;
    index_on_start = true;
    splash_active = false;

    blank_line.clear();
    eof_marker_line.clear();
    key_bar_line.clear();
    status_shown = status_layout_on(kPcScreenCols, 0, 0, 0);

    cursor_row = kFirstTextRow;
    top_line = nullptr;
    bottom_line = nullptr;
    h_offset = 0;
    tag_mode = false;
    tag_anchor = 0;

    link_pending = false;
    link_name.clear();
}
