// Where a line's bytes stand on the screen: the display column of the byte
// at an offset of the line's text, counted from the line's first column
// (before the sideways shift).
//
// Each byte is one cell today. The one function that turns a line's bytes
// into the cells of a row is to answer here with its own count (tabs, wide
// and combining characters, escapes); the found text's mark and its shift
// into view follow it.
#pragma once

#include <cstdint>

#include "viewer/line_store.h"

inline uint32_t display_column(const LineRec* line, uint32_t byte_offset) {
    (void)line;
    return byte_offset;
}
