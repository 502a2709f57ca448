// Without a filter the shown lines are the document's; with one, a line's
// neighbours among them are found by a binary search of the places.
#include "viewer/screens/shown_lines.h"

#include <algorithm>

#include "viewer/screens/view_state.h"

namespace {

const ShownLines& shown() {
    return view.shown_lines;
}

LineRec* line_at_place(uint32_t place) {
    return document.first_line + place;
}

using Place = std::vector<uint32_t>::const_iterator;

// The first picked place at or after the line's.
Place first_place_from(const LineRec* line) {
    return std::lower_bound(shown().places.begin(), shown().places.end(), document_place(line));
}

}  // namespace

LineRec* first_shown_line() {
    if (!shown().filtered) return document.first_line;
    return shown().places.empty() ? nullptr : line_at_place(shown().places.front());
}

LineRec* last_shown_line() {
    if (!shown().filtered) return document.last_line;
    return shown().places.empty() ? nullptr : line_at_place(shown().places.back());
}

LineRec* next_shown_line(const LineRec* line) {
    if (!shown().filtered) return next_line(line);
    const auto next =
        std::upper_bound(shown().places.begin(), shown().places.end(), document_place(line));
    return next == shown().places.end() ? nullptr : line_at_place(*next);
}

LineRec* prev_shown_line(const LineRec* line) {
    if (!shown().filtered) return prev_line(line);
    const Place at = first_place_from(line);
    return at == shown().places.begin() ? nullptr : line_at_place(*(at - 1));
}

uint32_t shown_line_count() {
    if (!shown().filtered) return document.line_total;
    return static_cast<uint32_t>(shown().places.size());
}

LineRec* shown_line_at(uint64_t place) {
    if (place >= shown_line_count()) return nullptr;
    if (!shown().filtered) return document.first_line + place;
    return line_at_place(shown().places[place]);
}

uint64_t shown_place_of(const LineRec* line) {
    if (!shown().filtered) return document_place(line);
    return static_cast<uint64_t>(first_place_from(line) - shown().places.begin());
}

LineRec* shown_line_near(LineRec* line) {
    if (!shown().filtered || !line) return line;
    const Place at = first_place_from(line);
    if (at != shown().places.end()) return line_at_place(*at);
    return last_shown_line();
}
