// The lines shown are a filter view's, or the document's.
#include "viewer/search/view_scan.h"

#include "screen/keyboard.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"

namespace {

// Places count the entries of this series, so in a filter view place 3 is the fourth line shown,
// whatever its place in the document.
LineSeries shown_series() {
    const ShownLines& shown = view.shown_lines;
    if (!shown.filtered) return document_series();
    return {shown.places.size(), shown.places};
}

}  // namespace

std::optional<uint64_t> scan_start(ScanStart start, SearchDirection direction) {
    const LineSeries lines = shown_series();
    if (lines.count == 0) return std::nullopt;
    const bool forward = direction == SearchDirection::forward;
    // The count is at least 1 here, so the subtraction cannot wrap: of 10 lines, a forward scan
    // starts at 0, a backward one at 9.
    if (start == ScanStart::far_end) return forward ? 0 : lines.count - 1;
    if (!view.cur_line) return std::nullopt;
    const uint64_t current = shown_place_of(view.cur_line);
    if (start == ScanStart::current_line) return current;
    if (forward) {
        if (current + 1 == lines.count) return std::nullopt;
        return current + 1;
    }
    // Places are unsigned, so the first line is caught before the subtraction would turn 0 into a
    // huge place.
    if (current == 0) return std::nullopt;
    return current - 1;
}

ScanOutcome scan_shown_lines(const SearchMatcher& matcher, SearchDirection direction, uint64_t from,
                             ScanInterrupt interrupt) {
    const LineSeries lines = shown_series();
    return direction == SearchDirection::forward ? scan_forward(lines, from, matcher, interrupt)
                                                 : scan_back(lines, from, matcher, interrupt);
}

bool escape_waits() {
    // Only ESC is taken; another waiting key stays for its reader and does not stop the scan.
    if (!presentation.pager_search || key_waiting() != key_esc) return false;
    key_read();
    return true;
}

bool any_key_waits() {
    return key_waiting().has_value();
}
