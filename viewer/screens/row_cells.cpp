// A row is put whole, number column and text together, in one write.
#include "viewer/screens/row_cells.h"

#include <algorithm>
#include <string>
#include <vector>

#include "screen/cells.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr uint8_t kLeftMarker = '<';
constexpr uint8_t kRightMarker = '>';

bool written(PaintedRows painted, int row) {
    return row >= painted.first && row <= painted.last;
}

// The number column of a row: the line's number on its first row, blanks
// on the rows that go on from it.
void put_number(std::vector<TextCell>& cells, Line line, bool first_row, uint16_t attr) {
    const auto width = static_cast<size_t>(number_column_width());
    if (width == 0) return;
    const auto number_attr =
        static_cast<uint8_t>(attr == palette.attr_text ? palette.attr_number : attr);
    std::string number = first_row ? std::to_string(line_no(line)) : std::string();
    number.insert(0, width - 1 - number.size(), ' ');
    number += ' ';
    for (size_t at = 0; at < width; ++at)
        cells[at] = {static_cast<uint8_t>(number[at]), number_attr, {}};
}

// The text of a row cut at the screen's edges, from the shift on, with the
// markers where the line goes on past an edge.
void put_cut_text(TextCell* cells, int width, Line line, uint16_t attr,
                  std::span<const CellMark> marks) {
    const HiddenText hidden = line_cells(line, view.h_offset, width, attr, marks, cells);
    if (!presentation.marks_cut_rows || (!hidden.left && !hidden.right)) return;
    const int left = hidden.left ? 1 : 0;
    const int right = hidden.right ? 1 : 0;
    line_cells(line, view.h_offset + static_cast<uint64_t>(left), width - left - right, attr, marks,
               cells + left);
    const auto edge_attr = static_cast<uint8_t>(palette.attr_edge);
    if (hidden.left) cells[0] = {kLeftMarker, edge_attr, {}};
    if (hidden.right) cells[width - 1] = {kRightMarker, edge_attr, {}};
}

}  // namespace

int put_line_rows(int row, Line line, uint64_t line_row, uint16_t attr,
                  std::span<const CellMark> marks, PaintedRows painted) {
    static std::vector<TextCell> cells;
    static std::vector<TextCell> line_span;
    const int number_width = number_column_width();
    const int width = screen_cols() - number_width;
    cells.resize(static_cast<size_t>(screen_cols()));
    if (!view.wrapping) {
        if (!written(painted, row)) return 1;
        put_number(cells, line, true, attr);
        put_cut_text(cells.data() + number_width, width, line, attr, marks);
        put_text_cells(row, 0, cells.data(), screen_cols());
        return 1;
    }
    // The cells of every row shown, from one walk of the line.
    const LineRows rows(line);
    const uint64_t last =
        std::min(rows.count() - 1, line_row + static_cast<uint64_t>(last_text_row() - row));
    const uint64_t from = rows.first(line_row);
    line_span.resize(rows.end(last) - from);
    line_cells(line, from, static_cast<int>(line_span.size()), attr, marks, line_span.data());
    const TextCell blank{' ', static_cast<uint8_t>(attr), {}};
    for (uint64_t at = line_row; at <= last; ++at, ++row) {
        if (!written(painted, row)) continue;
        put_number(cells, line, at == 0, attr);
        const auto shown =
            std::min<uint64_t>(rows.end(at) - rows.first(at), static_cast<uint64_t>(width));
        const auto start = line_span.begin() + static_cast<long>(rows.first(at) - from);
        std::fill(std::copy(start, start + static_cast<long>(shown), cells.begin() + number_width),
                  cells.end(), blank);
        put_text_cells(row, 0, cells.data(), screen_cols());
    }
    return static_cast<int>(last - line_row + 1);
}
