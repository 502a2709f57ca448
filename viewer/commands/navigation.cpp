// The commands that move the bar through the document, shift the text
// sideways, tag a block of lines and print. Every move keeps cur_line on
// row cursor_row, cursor_row - 1 lines below top_line. One-line moves change
// only the rows they touch and let the BIOS scroll the rest; the larger
// moves re-lay the window with the current line on row 1 and leave the
// repaint to the command loop. In a document without lines there is no
// current line, and every command that needs one does nothing.
#include "viewer/commands/navigation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/pc/platform.h"
#include "screen/format.h"
#include "screen/windows.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_cells.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr char kFormFeed = 0x0C;

void scroll_text_rows_up() {
    scroll_up(kFirstTextRow, 0, last_text_row(), screen_cols() - 1, attr_text, 1);
}

void scroll_text_rows_down() {
    scroll_down(kFirstTextRow, 0, last_text_row(), screen_cols() - 1, attr_text, 1);
}

// cur_line goes back up to a page of lines, then heads the window.
void lay_window_from_page_before() {
    for (int step = 0; step < page_step() && step_prev(); ++step) {
    }
    top_line = cur_line;
    cursor_row = kFirstTextRow;
}

// The line's bytes as they are, then LF and CR for the PC's printer; in the
// modern presentation a line with escapes without them, as it shows, and
// LF alone, as a file or a command on Linux takes text.
void print_line(DosStream* printer, const LineRec* line) {
    std::string_view bytes = line_view(line);
    ShownText shown;
    if (presentation.decoded_text && (line_flags(line) & kLineHasEscape)) {
        shown_text(line, shown);
        bytes = shown.bytes;
    }
    for (char ch : bytes)
        dos_fputc(static_cast<unsigned char>(ch), printer);
    stream_printf(printer, presentation.plain_printing ? "\n" : "\n\r");
}

// The PC's printer starts the job on a new page with a form feed; a file or
// a command gets the lines alone.
void print_lines(bool tagged_only) {
    DosStream* printer = dos_stdprn();
    bool first = true;
    for (const LineRec* line = first_line; line; line = next_line(line)) {
        if (tagged_only && !is_tagged(line)) continue;
        if (first && !presentation.plain_printing) dos_fputc(kFormFeed, printer);
        first = false;
        print_line(printer, line);
    }
}

// The shift by so many columns, within 0 and the presentation's limit, and the window
// painted again.
void shift_right_by(uint32_t columns) {
    h_offset = static_cast<uint32_t>(
        std::min<uint64_t>(uint64_t{h_offset} + columns, presentation.max_shift));
    paint_offset_field();
    paint_window();
}

void shift_left_by(uint32_t columns) {
    h_offset = h_offset > columns ? h_offset - columns : 0;
    paint_offset_field();
    paint_window();
}

}  // namespace

bool step_next() {
    if (!cur_line || !next_line(cur_line)) return false;
    cur_line = next_line(cur_line);
    return true;
}

bool step_prev() {
    if (!cur_line || !prev_line(cur_line)) return false;
    cur_line = prev_line(cur_line);
    return true;
}

void untag_all() {
    for (LineRec* line = first_line; line; line = next_line(line))
        set_tagged(line, false);
}

void line_down() {
    if (!cur_line) return;
    unmark_current(BarMove::down);
    if (cursor_row == last_text_row()) {
        if (next_line(cur_line)) {
            scroll_text_rows_up();
            top_line = next_line(top_line);
            cur_line = next_line(cur_line);
            bottom_line = cur_line;
            paint_row(last_text_row());
        }
    } else if (step_next()) {
        ++cursor_row;
    }
    mark_current();
}

void line_up() {
    if (!cur_line) return;
    unmark_current(BarMove::up);
    if (cursor_row == kFirstTextRow) {
        if (prev_line(cur_line)) {
            scroll_text_rows_down();
            cur_line = prev_line(cur_line);
            top_line = cur_line;
            bottom_line = prev_line(bottom_line);
            paint_row(kFirstTextRow);
        }
    } else {
        step_prev();
        --cursor_row;
    }
    mark_current();
}

bool page_down() {
    tag_mode = false;
    if (bottom_line == last_line) return false;
    top_line = bottom_line;
    cur_line = bottom_line;
    cursor_row = kFirstTextRow;
    return true;
}

bool page_up() {
    tag_mode = false;
    if (top_line == first_line) return false;
    cur_line = top_line;
    lay_window_from_page_before();
    return true;
}

void to_top() {
    tag_mode = false;
    top_line = first_line;
    cur_line = first_line;
    cursor_row = kFirstTextRow;
}

void to_bottom() {
    tag_mode = false;
    cur_line = last_line;
    lay_window_from_page_before();
}

bool put_bar_on_row(int row) {
    if (row < kFirstTextRow || row > last_text_row()) return false;
    LineRec* line = top_line;
    for (int at = kFirstTextRow; line && at < row; ++at)
        line = next_line(line);
    if (!line) return false;
    cur_line = line;
    cursor_row = row;
    return true;
}

void scroll_right() {
    shift_right_by(kShiftStep);
}

void scroll_left() {
    shift_left_by(kShiftStep);
}

void shift_right_half() {
    shift_right_by(static_cast<uint32_t>(screen_cols() / 2));
}

void shift_left_half() {
    shift_left_by(static_cast<uint32_t>(screen_cols() / 2));
}

void toggle_tag() {
    if (tag_mode) {
        tag_mode = false;
        return;
    }
    if (!cur_line) return;
    untag_all();
    tag_mode = true;
    tag_anchor = line_no(cur_line);
    set_tagged(cur_line, true);
}

void untag_lines() {
    untag_all();
    tag_mode = false;
}

void print_all() {
    print_lines(false);
}

void print_tagged() {
    print_lines(true);
}
