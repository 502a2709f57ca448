// The lines the view shows: every line of the document, or in a filter
// view (&pattern, &!pattern) only those that a pattern picked. The painter,
// the moves, the status line, tagging, printing, going to a line and the
// searches walk the lines through these functions, so that each works
// inside a filter view as it does on the whole document. A line keeps its
// own number (L#) in the view; #REC counts the lines the view shows.
//
// A filter view holds the picked lines' places in the document, in file
// order, and what picked them, so that the lines a stream or a followed file brings later
// are picked by the same pattern (filter_view.h builds the view).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/document/line_store.h"
#include "viewer/presentation/presentation.h"

struct ShownLines {
    bool filtered = false;
    std::vector<uint64_t> places;
    // The pattern that picked them, as typed, how it treats case, and
    // whether the view shows the lines that it does not match (&!).
    std::u32string pattern;
    SearchCase case_rule = SearchCase::sensitive;
    bool lacking = false;
    // The document's lines that the pattern has judged, from the first.
    uint64_t lines_judged = 0;

    bool operator==(const ShownLines&) const = default;
};

Line first_shown_line();
Line last_shown_line();
// The next shown line after this one, or the one before, in file order;
// none when there is none. The line itself need not be shown.
Line next_shown_line(Line line);
Line prev_shown_line(Line line);
// The lines the view shows (#REC).
uint64_t shown_line_count();
// The shown line at a place among them, from 0; none past the last.
Line shown_line_at(uint64_t place);
// The place among the shown lines of this one, or of the first shown after
// it when it is not shown.
uint64_t shown_place_of(Line line);
// The line itself when the view shows it, else the next shown line, else
// the last one before it; none when the view shows none.
Line shown_line_near(Line line);
