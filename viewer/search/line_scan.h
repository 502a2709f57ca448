// The scans of a search over the lines, on every processor it is worth:
// the first line from a place on that holds the pattern (F3, /, n), the
// nearest back from a place (Shift-F3, ?, N), and every line that holds it,
// or does not (a filter view).
//
// The threads take the lines in runs, in the scan's order, and skip the
// runs after the first match found so far, so the match that stands is the
// nearest; a run's lines go to the thread's matcher in file order. The
// interrupt, when there is one, is asked before the threads start and then
// by the caller's thread before each run it takes: a scan stopped so says
// so, with nothing found.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "viewer/document/line_store.h"
#include "viewer/search/search_matcher.h"

// A line that a scan found, and the bytes of its text that the pattern
// matched there first.
struct LineMatch {
    Line line;
    TextRange range;

    bool operator==(const LineMatch&) const = default;
};

// The lines a scan goes over, in file order, by their places 0 to count - 1:
// the document's lines, or those of it picked (by their places in the
// document).
struct LineSeries {
    uint64_t count = 0;
    std::span<const uint64_t> picked = {};

    Line at(uint64_t place) const { return Line(picked.empty() ? place : picked[place]); }
};

// Every line of the document.
LineSeries document_series();

// Asked on the caller's thread between runs: true stops the scan.
using ScanInterrupt = bool (*)();

struct ScanOutcome {
    std::optional<LineMatch> match;
    // Nothing is known: the interrupt stopped the scan.
    bool stopped = false;
};

// How a scan divides its work: so many threads, taking so many lines at a
// time.
struct ScanThreads {
    int threads;
    uint64_t run_lines;
};
// As many threads as the lines are worth, of the processors to use.
ScanThreads threads_for(uint64_t lines);

// The first line of the series from place `from` on that holds a match.
ScanOutcome scan_forward(const LineSeries& series, uint64_t from, const SearchMatcher& matcher,
                         ScanInterrupt interrupt = nullptr);
// The last line of the series up to place `from` that holds a match.
ScanOutcome scan_back(const LineSeries& series, uint64_t from, const SearchMatcher& matcher,
                      ScanInterrupt interrupt = nullptr);
// The same on the given threads (for tests).
ScanOutcome scan_forward_on(ScanThreads threads, const LineSeries& series, uint64_t from,
                            const SearchMatcher& matcher, ScanInterrupt interrupt = nullptr);
ScanOutcome scan_back_on(ScanThreads threads, const LineSeries& series, uint64_t from,
                         const SearchMatcher& matcher, ScanInterrupt interrupt = nullptr);

struct PickedLines {
    std::vector<uint64_t> places;
    bool stopped = false;
};
// The places, in order, of the lines of the series from place `from` on
// that hold a match; with holding false, of those that hold none.
PickedLines pick_lines(const LineSeries& series, uint64_t from, const SearchMatcher& matcher,
                       bool holding, ScanInterrupt interrupt = nullptr);
PickedLines pick_lines_on(ScanThreads threads, const LineSeries& series, uint64_t from,
                          const SearchMatcher& matcher, bool holding,
                          ScanInterrupt interrupt = nullptr);
