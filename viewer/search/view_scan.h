// A search's scan from where the view stands: over the lines the view
// shows, from the current line or the one beyond it in the search's way, or
// from the first or the last line.
//
// In the modern presentation a key stops a scan that is still running: ESC,
// which the scan takes, when the user waits for what it finds, and any key,
// left for its reader, while the pattern is being typed.
#pragma once

#include <cstdint>
#include <optional>

#include "viewer/search/last_search.h"
#include "viewer/search/line_scan.h"

enum class ScanStart { current_line, beyond_current, far_end };

// The place a scan starts at, in the series of the lines shown; none when
// there is no such line.
std::optional<uint64_t> scan_start(ScanStart start, SearchDirection direction);
ScanOutcome scan_shown_lines(const SearchMatcher& matcher, SearchDirection direction, uint64_t from,
                             ScanInterrupt interrupt);

// Interrupts: ESC waits (it is taken), where the presentation lets a key
// stop a scan; any key waits (it is left).
bool escape_waits();
bool any_key_waits();
