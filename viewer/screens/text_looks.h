// The looks that a line gives its text beyond the row's colour: the SGR
// escape sequences of programs that colour their output (ESC [ ... m, as
// git and grep write them) and the overstrike of man pages (c BS c bold,
// _ BS c underlined). A row shows them as its theme says (RowColours): as
// the terminal's own colours and looks beside the row's attribute
// (CellLook), or in the PC's attributes, each colour taken to the nearest
// of the PC's 16 (8 for a background) with the colours beyond them kept
// beside it for a terminal that has them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc/platform.h"

struct TextLooks {
    CellColour foreground;  // as the escape named it, or empty for the row's own
    CellColour background;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const TextLooks&) const = default;
};

// The looks after an SGR sequence of these parameters (digits, ';' and
// ':'); parameters it does not know change nothing.
void apply_sgr(TextLooks& looks, std::string_view parameters);

// How a row shows looks. In the PC's palette a text row takes their colours
// into its attribute (pc_colours) and the bar and tagged rows keep their own
// colour whatever the looks (keep_own); a monochrome screen takes no
// colour, only intensity, reverse and blink. In the terminal's colours
// every row keeps its attribute and the looks go beside it whole
// (terminal), for the row's look to lie under them.
enum class RowColours { pc_colours, monochrome, keep_own, terminal };
// The attribute of text with these looks on a row of attr.
uint8_t looks_attribute(const TextLooks& looks, uint8_t attr, RowColours row);
// The cell's own look: underline and bold on every row; on a terminal row
// the colours, reverse and blink too; on a text row of the PC's palette the
// colours that the attribute can only come near.
CellLook looks_cell_look(const TextLooks& looks, RowColours row);
