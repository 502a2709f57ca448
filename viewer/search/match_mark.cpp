// The found text's mark and the sideways shift that shows it.
#include "viewer/search/match_mark.h"

#include <algorithm>
#include <cstring>

#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_cells.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

namespace {

std::optional<MatchMark> mark;

uint64_t step_down(uint64_t column) {
    return column - column % kShiftStep;
}

uint64_t step_up(uint64_t column) {
    return step_down(column + kShiftStep - 1);
}

}  // namespace

const std::optional<MatchMark>& match_mark() {
    return mark;
}

void mark_found_text(const LineRec* line, int text_width) {
    mark.reset();
    const std::optional<TextRange> found = found_text_in(line);
    if (!found) return;
    mark = MatchMark{line, found->offset, found->length};
    h_offset =
        shift_showing(display_column(line, mark->offset),
                      display_column(line, mark->offset + mark->length), h_offset, text_width);
}

bool drop_match_mark_after_move() {
    if (!mark || (cur_line == mark->line && top_line == mark->line)) return false;
    mark.reset();
    return true;
}

void reset_match_mark() {
    mark.reset();
}

// A line shorter than its mark (a file changed under it) marks only what
// it has.
std::optional<CellMark> mark_on(const LineRec* line) {
    if (!mark || mark->line != line) return std::nullopt;
    const uint32_t length = line_length(line);
    const uint32_t start = std::min(mark->offset, length);
    const uint32_t end = std::min(mark->offset + mark->length, length);
    return CellMark{start, end - start, attr_match};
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
