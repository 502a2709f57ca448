// Code page 437, the PC's character set: how each of the 256 cell bytes is
// shown on a terminal, and which byte a typed character stands for.
//
// Every byte has a glyph, including 01h-1Fh and 7Fh (faces, card suits,
// arrows), so no byte of a document ever reaches the terminal as a control
// code. A glyph has three forms: its Unicode character (UTF-8 locales), the
// terminal's line-drawing character (ACS, by its VT100 letter) where one
// comes close, and a printable ASCII stand-in.
#pragma once

#include <cstdint>
#include <optional>

struct Cp437Glyph {
    char32_t unicode;
    char ascii;  // printable ASCII, 20h to 7Eh
    char acs;    // the VT100 line-drawing letter ('q' for a horizontal line), or 0
};

const Cp437Glyph& cp437_glyph(uint8_t byte);

// The byte 80h-FFh whose glyph is this character; nullopt for ASCII and for
// characters that the code page does not have. Bytes below 80h are not
// offered: typed as keys they would be control codes.
std::optional<uint8_t> cp437_byte_for(char32_t code_point);
