// How a line's bytes show in the modern presentation: the one place that
// turns a line into the cells of a row, from a display column on, and that
// every count of columns is built on (C#, the sideways shift, the found
// text's place).
//
// A line is read in the document's encoding (text_encoding.h): a byte of
// code page 437 a cell, a byte of Windows-1252 its character, or UTF-8
// characters as a reader groups them
// (grapheme clusters), a wide one in two cells, marks with the character
// before them, what draws nothing left out, a byte that starts no character
// as the replacement character. A tab fills the cells to the next tab
// stop, every 8 columns or as -x says. An SGR escape sequence takes no cell
// and gives the text after it its looks (text_looks.h), as overstrike does
// (c BS c bold, _ BS c underlined); every other escape sequence takes none
// and shows nothing (escape_sequences.h); every other control byte, a BS
// alone among them, shows as a stand-in of two cells in the reverse of its
// looks, ^@ for NUL, ^A for 01h ... ^? for DEL. So no byte of a document
// reaches the terminal as a control, and none is hidden but escapes. A
// caret line, which names a topic, shows bold and underlined, as the
// heading of its part.
//
// A line without a tab, a control byte or a caret at its start, and
// without bytes to decode, shows byte for byte: each byte its cell, as the
// classic presentation shows every line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screen/cells.h"
#include "viewer/document/line_store.h"

// Bytes of a line shown in an attribute of their own (the matches of a
// search).
struct CellMark {
    uint32_t offset;
    uint32_t length;
    uint16_t attr;
};

// True when each byte of the line is a cell of its own.
bool shows_byte_for_byte(Line line);

// Whether a line has text left of the cells asked for, or right of them:
// what a row cut at the screen's edges hides.
struct HiddenText {
    bool left = false;
    bool right = false;
};

// The count cells of the line from display column `from` on, for a row of
// attr (the text rows' attribute takes the looks' colours, the bar's and
// the tagged lines' keep their own), with the marked bytes in their mark's
// attribute (a later mark over an earlier one); blanks in attr after the
// line's end. A wide character that would be cut at either edge shows as a
// blank.
HiddenText line_cells(Line line, uint64_t from, int count, uint16_t attr,
                      std::span<const CellMark> marks, TextCell* out);

// Where the line's rows start when it goes on over rows of width columns:
// a row ends before the glyph that would cross its edge (a wide character,
// a cluster, a tab or a stand-in is never parted), and a glyph wider than
// a row has one of its own. starts gets the display column of each row's
// first cell, 0 first; the result is the line's width.
uint64_t wrapped_row_starts(Line line, int width, std::vector<uint64_t>& starts);

// The display column of the byte at byte_offset of the line's text,
// counted from the line's first column: where the cell that shows it
// starts, or for a byte that shows nothing (in an escape sequence) the one
// after it; the line's width for its end.
uint64_t display_column(Line line, uint32_t byte_offset);

// The line's text as it shows: the bytes of its characters without escape
// sequences and overstrike, and for each the offset in the line's text of
// the byte it was.
struct ShownText {
    std::string bytes;
    std::vector<uint32_t> source;
};
void shown_text(Line line, ShownText& out);
