// The looks that a line gives its text beyond the row's colour: the SGR
// escape sequences of programs that colour their output (ESC [ ... m, as
// git and grep write them) and the overstrike of man pages (c BS c bold,
// _ BS c underlined), in the PC's attributes: the 8 and 16 colours, 256
// colours and RGB each taken to the nearest of the PC's 16 (8 for a
// background), intensity for bold, blink, reverse, and underline and bold
// beside the attribute (VideoText) for the terminal to show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc/platform.h"

struct TextLooks {
    int8_t foreground = -1;  // a PC colour 0-15, or -1 for the row's own
    int8_t background = -1;  // a PC colour 0-7, or -1 for the row's own
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const TextLooks&) const = default;
};

// The length of the SGR sequence at the front of bytes, 0 when they do not
// start one: ESC, '[', parameters of digits, ';' and ':', then 'm'.
size_t sgr_length(const char* bytes, size_t count);
// The looks after an SGR sequence (the whole sequence, as sgr_length
// measured it); parameters it does not know change nothing.
void apply_sgr(TextLooks& looks, std::string_view sequence);

// How a row shows looks: a text row takes their colours, in the colour
// palette; a monochrome screen takes none, only intensity, reverse and
// blink; the bar and tagged rows keep their own colour whatever the looks.
enum class RowColours { take_colours, monochrome, keep_own };
// The attribute of text with these looks on a row of attr.
uint8_t looks_attribute(const TextLooks& looks, uint8_t attr, RowColours row);
// Underline and bold for the cell's text.
VideoText looks_text(const TextLooks& looks);
