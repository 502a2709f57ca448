// Commands that need more of a big document than is counted yet, in the
// modern presentation, which shows it before its count ends: End (and G),
// a line by its share (ALT-L 50%, 50p) or by a number past the lines
// counted, and a search forward that found nothing in them. Each does what
// it can at once; what needs the rest waits (view.count_wait), as the count
// goes on beside the program, with a busy sign on the key bar's row, and is
// done at the input event that brings the lines it needs. Any key stops it
// and then does its own work; ESC only stops it. A search backward, and
// every other move, works on the lines counted so far.
#pragma once

#include <optional>
#include <string>

#include "viewer/search/search.h"

// A search's line found heads the window, and in the modern presentation
// its text found is marked and shifted into view: true when it did.
bool show_found_match(const std::optional<LineMatch>& found);

// End: true when the window moved (it shows the last lines), false when
// End waits for the count.
bool end_or_wait();
// The line that text names (line_number_for) heads the window, or, when its
// number or share needs lines still to count, the command waits: true when
// the window moved.
bool line_or_wait(const std::string& text);
// After a search forward that found nothing in the lines counted so far
// (last_search.awaits_lines): it goes on in the lines to come.
void search_waits_for_lines();
// The waiting command, once the count has brought what it needs: done,
// and the wait over. True when the window moved (the text rows to paint),
// false when it waits on or ended without moving.
bool resume_count_wait();
// A key came: the wait ends, its sign goes.
void stop_count_wait();
