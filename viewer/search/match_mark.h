// The found text after a search, in the modern presentation: marked on its
// line in its own attribute (attr_match) until the next move, and brought
// into view by the sideways shift when it lies beyond the shown columns.
// The mark is the view's (view_state.h), which the painter shows.
#pragma once

#include <cstdint>

#include "viewer/search/line_scan.h"

// Marks the text that a search found on its line, the current line that
// heads the window, and shifts the text by steps of 5 columns so that it
// shows on a screen of text_width columns; in wrap mode the window starts
// at the row that holds it where the line's first rows would not show it.
// An empty match marks nothing.
void mark_found_text(const LineMatch& found, int text_width);
// The mark goes once the window or the bar has moved off the found line:
// true when it went, for the caller to paint that line again.
bool drop_match_mark_after_move();

// The shift, a multiple of kShiftStep, nearest to `shift` at which columns
// [first, end) show on a screen of width columns; the first of them when
// they are wider than it.
uint32_t shift_showing(uint64_t first, uint64_t end, uint32_t shift, int width);
