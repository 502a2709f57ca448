// The PC's screen drawn into the terminal's: every cell of video memory as
// a curses cell, its glyph from code page 437 and its look from the
// attribute map, and the notice of a terminal that is too small.
#pragma once

#include <array>
#include <cstdint>

#include "platform/terminal/attribute_map.h"
#include "platform/terminal/screen_fit.h"

enum class GlyphForm { unicode, line_drawing };

class CellPainter {
  public:
    // Sets up the colour pairs of depth on the current curses screen (its
    // colour started).
    CellPainter(ColourDepth depth, GlyphForm form);

    // Writes the shown part of memory (rows of columns cells) and the
    // notice into the curses screen; the caller refreshes.
    void paint(const uint8_t* memory, int columns, const ScreenFit& fit) const;

  private:
    struct Glyph {
        wchar_t character;
        bool line_drawing;
    };
    struct Look {
        uint32_t attributes;  // curses attr_t
        short pair;
        bool invisible;
    };

    std::array<Glyph, 256> glyphs_{};
    std::array<Look, 256> looks_{};
};
