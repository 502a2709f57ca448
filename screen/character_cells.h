// Characters as cells, for the modern presentation: a printable ASCII
// character is its own byte with no character beside it, as the PC wrote
// it; any other character is its code page 437 byte (or '?' where the code
// page lacks it) with the character as the cell's text, which the host
// draws. A wide character takes two cells, its left half and its right.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/cells.h"

// The cell of a character with its marks (cluster: the character first; a
// single character is a cluster of one), with a look of its own over its
// attribute's.
TextCell character_cell(std::u32string_view cluster, uint16_t attr, const CellLook& look = {});
// The right half of a wide character.
TextCell wide_tail_cell(uint16_t attr, const CellLook& look = {});
// The cells a character takes: 1, 2 for a wide one, 0 for a mark or a
// character that draws nothing.
int character_columns(char32_t character);
// The columns a text takes.
int text_columns(std::u32string_view text);

// Writes the text from (row, col) into columns cells in attr, blanks after
// it: marks join the character before them (one with none before it shows
// as the replacement character), a character that draws nothing takes no
// cell, and a wide character that does not fit whole shows as a blank.
// Returns how many of its characters showed.
size_t put_characters(int row, int col, uint16_t attr, std::u32string_view text, int columns);
