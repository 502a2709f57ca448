// The text rows as the document's lines take them, the one place of their
// arithmetic. In chop mode a line is one row, cut at the screen's edge; in
// wrap mode it goes on over as many rows as its cells need at the text's
// width, each row ending before the glyph that would cross the edge
// (line_cells.h). The text's width is the screen's less the number column,
// which is as wide as the largest line number and a blank after it.
//
// The window's top is a line and one of its rows (RowPlace): a line taller
// than the screen, or a page that ended inside a line, shows from a row of
// its own. Rows are counted in 64 bits, so that a line of any length and a
// document of any size count alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "viewer/document/line_store.h"

// The columns of the number column, its blank included; 0 while numbers
// are off.
int number_column_width();
// The columns of the text beside it.
int text_width();

// The rows of one line at the text's width.
class LineRows {
  public:
    explicit LineRows(Line line);

    uint64_t count() const;
    // The display columns that row `row` shows: [first, end).
    uint64_t first(uint64_t row) const;
    uint64_t end(uint64_t row) const;
    // The row that shows display column `column`, the last for one past it.
    uint64_t row_holding(uint64_t column) const;

  private:
    uint64_t width_;       // of the text's rows
    uint64_t line_width_;  // the line's display columns
    bool wrapped_;
    // Each row's first column, where a row does not simply follow the one
    // before (a line that is not a byte a cell); else none.
    std::shared_ptr<const std::vector<uint64_t>> starts_;
};

struct RowPlace {
    Line line;
    uint64_t row;  // of the line's own rows
    bool operator==(const RowPlace&) const = default;
};

// The place count rows after or before this one, as far as the document
// goes; moved, when given, gets the rows it went on.
RowPlace rows_after(RowPlace place, uint64_t count, uint64_t* moved = nullptr);
RowPlace rows_before(RowPlace place, uint64_t count);
RowPlace last_row_of(Line line);

// The place on row 1: top_line and the row of it that the window starts at.
RowPlace window_top();
void set_window_top(RowPlace place);
// The window from that place on, with the bar on the line at its top.
void head_window_at(RowPlace place);
// Where in top_line the window starts, as a display column, which the
// line's rows keep however they are laid out again: 0 from its first row.
uint64_t window_top_column();
// In wrap mode, the window from the row of line that holds that column
// (its last row if the line is shorter now), cur_line kept in view.
void start_window_at_column(Line line, uint64_t column);

// The text rows that show a line's first and last rows, counted from the
// first text row's number (so above the screen below it, below the screen
// past the last text row); nullopt for a line that lies more than a
// screenful beyond either edge.
struct RowsOnScreen {
    int64_t first;
    int64_t last;
};
std::optional<RowsOnScreen> rows_on_screen(Line line);
// The line that a text row shows, or null for a row past the document.
Line line_on_row(int row);

// In wrap mode, the window moved as little as it takes for cur_line to
// show: whole where it fits below the rows above it, else from its first
// row; a window whose top lies inside cur_line stays. cursor_row becomes
// the first row that shows cur_line. True when the window moved.
bool keep_current_in_view();
