// The main screen: row 0 the status line, rows 1 to 23 the document from
// top_line on with the bar on cur_line, tagged lines in their own colour and
// the end-of-file marker after the last line. A row's colour follows one
// rule everywhere: tagged, else the bar on the current line, else text.
#include "viewer/screen_paint.h"

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/format.h"
#include "viewer/fixed_texts.h"
#include "viewer/layout.h"
#include "viewer/palette.h"
#include "viewer/view_state.h"

namespace {

constexpr int kLineNumberCol = 2;
constexpr int kOffsetCol = 11;
constexpr int kRecordCountCol = 20;
constexpr int kFileNameCol = 30;
constexpr int kTagCol = 66;
constexpr int kFreeMemoryCol = 70;

uint16_t row_colour(const LineRec* line) {
    if (is_tagged(line)) return attr_tagged;
    return line == cur_line ? attr_bar : attr_text;
}

// Clears the row in attr, then shows the line's text from column h_offset,
// if it reaches that far.
void show_line(int row, const LineRec* line, uint16_t attr) {
    put_str(row, 0, attr, blank_line);
    const int64_t shown = int64_t{line_length(line)} - h_offset;
    if (shown > 0) {
        put_strn(row, 0, attr, line_text(line) + h_offset,
                 static_cast<int>(std::min<int64_t>(shown, kScreenCols)));
    }
}

void recolour_current_row(uint16_t attr) {
    set_attr(cursor_row, 0, attr, kScreenCols);
}

// In tag mode, the line being left stays tagged when it lies on the
// anchor's side of the move, and is untagged otherwise.
bool stays_tagged(const LineRec* line, BarMove move) {
    return move == BarMove::down ? line_no(line) >= tag_anchor : line_no(line) <= tag_anchor;
}

}  // namespace

void paint_window() {
    LineRec* line = top_line;
    int row = kFirstTextRow;
    bottom_line = nullptr;
    for (; row <= kLastTextRow && line; ++row, line = next_line(line)) {
        bottom_line = line;
        show_line(row, line, row_colour(line));
    }
    if (row <= kLastTextRow) put_str(row++, 0, attr_eof, eof_marker_text);
    for (; row <= kLastTextRow; ++row)
        put_str(row, 0, attr_text, blank_line);
}

void paint_row(int row) {
    if (!cur_line) return;
    show_line(row, cur_line, is_tagged(cur_line) ? attr_tagged : attr_bar);
}

void unmark_current(BarMove move) {
    if (!cur_line) return;
    if (tag_mode) set_tagged(cur_line, stays_tagged(cur_line, move));
    recolour_current_row(is_tagged(cur_line) ? attr_tagged : attr_text);
}

void mark_current() {
    if (!cur_line) return;
    if (tag_mode) set_tagged(cur_line, true);
    recolour_current_row(is_tagged(cur_line) ? attr_tagged : attr_bar);
}

void paint_status() {
    put_str(kStatusRow, 0, attr_status, status_template);
    put_fmt(kStatusRow, kFileNameCol, attr_status, "%-50.50s", view_file.c_str());
    const uint32_t current = cur_line ? line_no(cur_line) : 0;
    put_fmt(kStatusRow, kLineNumberCol, attr_status, "%-6lu", current);
    paint_offset_field();
    put_fmt(kStatusRow, kRecordCountCol, attr_status, "%-3lu", line_total);
    put_fmt(kStatusRow, kFreeMemoryCol, attr_status, "%8lu", far_coreleft());
    if (tag_mode) {
        put_str(kStatusRow, kTagCol, attr_busy, "TAG");
    } else {
        put_str(kStatusRow, kTagCol, attr_status, "   ");
    }
}

void paint_offset_field() {
    put_fmt(kStatusRow, kOffsetCol, attr_status, "%-3d", int{h_offset});
}

ColumnCounter status_line_counter() {
    return {kStatusRow, kOffsetCol, attr_status};
}
