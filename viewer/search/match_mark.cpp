// The found text's mark and the sideways shift that shows it.
#include "viewer/search/match_mark.h"

#include <algorithm>

#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_cells.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/view_state.h"

namespace {

uint64_t step_down(uint64_t column) {
    return column - column % kShiftStep;
}

uint64_t step_up(uint64_t column) {
    return step_down(column + kShiftStep - 1);
}

// The shift that shows columns [first, end) clear of the markers of a row
// cut at the screen's edges, each of which may take the cell there.
uint32_t shift_clear_of_markers(uint64_t first, uint64_t end, uint32_t shift, int width) {
    if (!presentation.marks_cut_rows) return shift_showing(first, end, shift, width);
    if (first == 0) return 0;
    return shift_showing(first - 1, end - 1, shift, width - 2);
}

}  // namespace

void mark_found_text(const LineMatch& found, int text_width) {
    view.match_mark.reset();
    const TextRange range = found.range;
    if (range.length == 0) return;
    view.match_mark = MatchMark{found.line, range.offset, range.length};
    const uint64_t first = display_column(found.line, range.offset);
    const uint64_t end = display_column(found.line, range.offset + range.length);
    if (!view.wrapping) {
        view.h_offset = shift_clear_of_markers(first, end, view.h_offset, text_width);
        return;
    }
    // A line taller than the screen shows from the row that holds the text
    // found, when its first rows would not reach it.
    const LineRows rows(found.line);
    const uint64_t last_row = rows.row_holding(end > first ? end - 1 : first);
    if (last_row >= static_cast<uint64_t>(text_row_count()))
        set_window_top({found.line, rows.row_holding(first)});
}

bool drop_match_mark_after_move() {
    const std::optional<MatchMark>& mark = view.match_mark;
    if (!mark || (view.cur_line == mark->line && view.top_line == mark->line)) return false;
    view.match_mark.reset();
    return true;
}

uint32_t shift_showing(uint64_t first, uint64_t end, uint32_t shift, int width) {
    const auto columns = static_cast<uint64_t>(width);
    uint64_t wanted = shift;
    if (first < shift) {
        wanted = step_down(first);
    } else if (end > shift + columns) {
        wanted = std::min(step_up(end - columns), step_down(first));
    }
    return static_cast<uint32_t>(std::min<uint64_t>(wanted, presentation.max_shift));
}
