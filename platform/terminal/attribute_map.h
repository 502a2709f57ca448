// How a PC text attribute looks on a terminal.
//
// An attribute byte is foreground 0-15 (bits 0-3, bit 3 the bright half),
// background 0-7 (bits 4-6) and blink (bit 7). The PC numbers its colours
// blue = 1, red = 4; ANSI terminals number them red = 1, blue = 4. A terminal
// with 16 colours gets the bright foregrounds as colours 8-15, one with 8
// gets them as bold. A terminal without colour shows what a monochrome
// display adapter showed: intense, underline (foreground 1), reverse
// (70h), blink, and nothing at all for the black-on-black attributes.
#pragma once

#include <cstdint>

enum class ColourDepth { monochrome, eight, sixteen };

// The depth a terminal with this many colours and colour pairs can show:
// every foreground and background pair needs a colour pair of its own.
ColourDepth colour_depth_for(int colours, int colour_pairs);

struct CellLook {
    int foreground = 7;  // ANSI colour number
    int background = 0;  // ANSI colour number
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false;  // the cell shows as a blank
    bool operator==(const CellLook&) const = default;
};

CellLook cell_look(uint8_t attribute, ColourDepth depth);

// The colour pairs that colour_pair_number hands out: 0 to this count - 1.
int colour_pairs_needed(ColourDepth depth);
// The colour pair for a look's two colours. Pair 0 is the terminal's fixed
// white on black, which is exactly the PC's attribute 07h, so it serves that.
int colour_pair_number(const CellLook& look, ColourDepth depth);
