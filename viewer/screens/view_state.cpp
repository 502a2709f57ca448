// The view, and the lines that fill the screen's width.
#include "viewer/screens/view_state.h"

#include <string_view>

#include "viewer/presentation/fixed_texts.h"
#include "viewer/screens/key_bar.h"

// Holds the one global view and sets those of its members that belong together: the
// width-dependent lines, the window's head, the document's directory.
View view;

namespace {

// The marker's asterisks run across the screen, its label in the middle.
std::string marker_across(std::string_view marker, int width) {
    // The marker needs a character other than an asterisk, else substr throws; "**END**" gives
    // start 2, length 3.
    const size_t label_start = marker.find_first_not_of('*');
    const std::string_view label =
        marker.substr(label_start, marker.find_last_not_of('*') + 1 - label_start);
    std::string line(static_cast<size_t>(width), '*');
    // Overwrites as many asterisks as the label is long, so a label that fits leaves the width
    // unchanged.
    line.replace(static_cast<size_t>(eof_label_col(static_cast<int>(label.size()))), label.size(),
                 label);
    return line;
}

}  // namespace

void fill_screen_lines() {
    const auto width = static_cast<size_t>(screen_cols());
    view.blank_line.assign(width, ' ');
    view.eof_marker_line = marker_across(eof_marker_text, screen_cols());
    view.key_bar_line = key_bar_across(screen_cols());
}

void head_window_with(Line line) {
    view.top_line = line;
    view.cur_line = line;
    view.cursor_row = kFirstTextRow;
    view.wrapped_top = WrappedTop{};
}

void note_document_directory() {
    // For "docs/a.txt" this is 4, and the directory becomes "docs/".
    const size_t last_separator = view.view_file.find_last_of("/\\");
    view.document_directory = last_separator == std::string::npos
                                  ? std::string()
                                  : view.view_file.substr(0, last_separator + 1);
}

// This also empties the screen-width lines, so fill_screen_lines must run again before they are
// painted.
void reset_view_state() {
    view = View{};
}
