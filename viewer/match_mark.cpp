// The found text's mark and the sideways shift that shows it.
#include "viewer/match_mark.h"

#include <algorithm>
#include <cstring>

#include "viewer/display_columns.h"
#include "viewer/search.h"
#include "viewer/view_state.h"

namespace {

std::optional<MatchMark> mark;

uint32_t step_down(uint32_t column) {
    return column - column % kShiftStep;
}

// Rounds up by rounding down from step - 1 columns further on; with a step of 8, 30 becomes 32 and
// 32 stays.
uint32_t step_up(uint32_t column) {
    return step_down(column + kShiftStep - 1);
}

}  // namespace

const std::optional<MatchMark>& match_mark() {
    return mark;
}

void mark_found_text(const LineRec* line, int text_width) {
    // Cleared first, so a line without a match leaves no old mark behind, and h_offset keeps its
    // value.
    mark.reset();
    const std::optional<uint32_t> offset = match_offset_in(line);
    if (!offset) return;
    mark = MatchMark{line, *offset, static_cast<uint32_t>(std::strlen(search_text))};
    h_offset =
        shift_showing(display_column(line, mark->offset),
                      display_column(line, mark->offset + mark->length), h_offset, text_width);
}

bool drop_match_mark_after_move() {
    // The mark lasts only while its line is both the current and the top one.
    if (!mark || (cur_line == mark->line && top_line == mark->line)) return false;
    mark.reset();
    return true;
}

void reset_match_mark() {
    mark.reset();
}

// A line shorter than its mark (a file changed under it) marks only what
// it has.
std::optional<MarkedColumns> marked_columns(const LineRec* line, int16_t shift, int width) {
    if (!mark || mark->line != line) return std::nullopt;
    const uint32_t length = line_length(line);
    const uint32_t start = std::min(mark->offset, length);
    const uint32_t end = std::min(mark->offset + mark->length, length);
    // Signed 64-bit, so a column left of the shift goes negative instead of wrapping.
    const int64_t first = int64_t{display_column(line, start)} - shift;
    const int64_t last = int64_t{display_column(line, end)} - shift;
    const int64_t from = std::max<int64_t>(first, 0);
    const int64_t to = std::min<int64_t>(last, width);
    // Nothing to paint: the span is empty or lies wholly outside the window.
    if (from >= to) return std::nullopt;
    return MarkedColumns{static_cast<int>(from), static_cast<int>(to - from)};
}

int16_t shift_showing(uint32_t first, uint32_t end, int16_t shift, int width) {
    const auto shown = static_cast<uint32_t>(shift);
    const auto columns = static_cast<uint32_t>(width);
    uint32_t wanted = shown;
    if (first < shown) {
        wanted = step_down(first);
    } else if (end > shown + columns) {
        // The least step that brings the end into view, unless that would hide the start. With a
        // step of 8 and 80 columns, a match at 100 to 110 gives min(32, 96) = 32.
        wanted = std::min(step_up(end - columns), step_down(first));
    }
    return static_cast<int16_t>(std::min<uint32_t>(wanted, kMaxShift));
}
