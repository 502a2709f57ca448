// Without a filter the shown lines are the document's; with one, a line's
// neighbours among them are found by a binary search of the places.
#include "viewer/screens/shown_lines.h"

#include <algorithm>

#include "viewer/screens/view_state.h"

namespace {

// Callers get a reference to the live view state, so a place iterator holds only until
// view.shown_lines.places next changes.
const ShownLines& shown() {
    return view.shown_lines;
}

using Place = std::vector<uint64_t>::const_iterator;

// The first picked place at or after the line's.
Place first_place_from(Line line) {
    // The search relies on places being in ascending order.
    return std::lower_bound(shown().places.begin(), shown().places.end(), line.place());
}

}  // namespace

Line first_shown_line() {
    if (!shown().filtered) return document.first_line;
    return shown().places.empty() ? Line{} : Line(shown().places.front());
}

Line last_shown_line() {
    if (!shown().filtered) return document.last_line;
    return shown().places.empty() ? Line{} : Line(shown().places.back());
}

Line next_shown_line(Line line) {
    if (!shown().filtered) return next_line(line);
    // upper_bound steps past the line itself: with places 3, 7, 9, both 7 and 8 lead to 9.
    const auto next = std::upper_bound(shown().places.begin(), shown().places.end(), line.place());
    return next == shown().places.end() ? Line{} : Line(*next);
}

Line prev_shown_line(Line line) {
    if (!shown().filtered) return prev_line(line);
    const Place at = first_place_from(line);
    // One back from the first place at or after the line: with 3, 7, 9, both 5 and 7 give 3. An
    // empty list stops here too, as its begin is its end.
    return at == shown().places.begin() ? Line{} : Line(*(at - 1));
}

uint64_t shown_line_count() {
    if (!shown().filtered) return document.line_total;
    return shown().places.size();
}

Line shown_line_at(uint64_t place) {
    // This bound guards the index into places below.
    if (place >= shown_line_count()) return Line{};
    return shown().filtered ? Line(shown().places[place]) : Line(place);
}

uint64_t shown_place_of(Line line) {
    if (!shown().filtered) return line.place();
    // A line after the last picked one gives the count itself, for which shown_line_at returns
    // none.
    return static_cast<uint64_t>(first_place_from(line) - shown().places.begin());
}

Line shown_line_near(Line line) {
    // An empty line goes back before its place is asked for.
    if (!shown().filtered || !line) return line;
    const Place at = first_place_from(line);
    if (at != shown().places.end()) return Line(*at);
    return last_shown_line();
}
