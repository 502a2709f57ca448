// The found text after a search, in the modern presentation: marked on its
// line in its own attribute (attr_match) until the next move, and brought
// into view by the sideways shift when it lies beyond the shown columns.
//
// The mark is held in the line's bytes, the line and the byte offset and
// length of the found text; where they stand on the screen is the line's
// cells' to say (line_cells.h).
#pragma once

#include <cstdint>
#include <optional>

#include "viewer/document/line_store.h"
#include "viewer/screens/line_cells.h"

struct MatchMark {
    const LineRec* line;
    uint32_t offset;  // bytes into the line's text
    uint32_t length;  // bytes
};

// The mark in force, if any.
const std::optional<MatchMark>& match_mark();
// Marks the text that the last search found on its line, the current line
// that heads the window, and shifts the text by steps of 5 columns so that
// it shows on a screen of text_width columns.
void mark_found_text(const LineRec* line, int text_width);
// The mark goes once the window or the bar has moved off the found line:
// true when it went, for the caller to paint that line again.
bool drop_match_mark_after_move();
// No mark, as the program starts and when a document is released.
void reset_match_mark();

// The mark's bytes on this line, in attr_match, for the cells that show the
// line (line_cells.h); nullopt when the line has no mark.
std::optional<CellMark> mark_on(const LineRec* line);
// The shift, a multiple of kShiftStep, nearest to `shift` at which columns
// [first, end) show on a screen of width columns; the first of them when
// they are wider than it.
uint32_t shift_showing(uint64_t first, uint64_t end, uint32_t shift, int width);
