// A line on the text rows in the modern presentation: the number column
// (its number on its first row, right-aligned, dim on a text row and in the
// row's own colour under the bar and on a tagged line), then its cells
// (line_cells.h). Cut at the screen's edge, the text starts at the
// sideways shift, and a row with more of its line beyond an edge shows a
// marker there in attr_edge: "<" at the left, ">" at the right, each in a
// cell of its own so that no glyph is parted under it. In wrap mode the
// line's rows follow one another down the screen (line_rows.h).
#pragma once

#include <cstdint>
#include <span>

#include "viewer/document/line_store.h"
#include "viewer/screens/line_cells.h"

// The text rows to write, first to last.
struct PaintedRows {
    int first;
    int last;
};

// The line from its own row line_row on, down the text rows from `row` as
// far as the line or the text rows go, in attr, with the marked bytes in
// their marks' (line_cells.h); only the rows in `painted` are written. The
// rows it took.
int put_line_rows(int row, Line line, uint64_t line_row, uint16_t attr,
                  std::span<const CellMark> marks, PaintedRows painted);
