// The PC's screen drawn into the terminal's: every cell of video memory as
// a curses cell, its glyph from code page 437 or from the cell's text (a
// character, a cluster with its marks, the halves of a wide character), its
// look from its attribute and its own (cell_looks.h) in the terminal's
// colours, and the notice of a terminal that is too small.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/platform.h"
#include "platform/system/cell_looks.h"
#include "platform/terminal/screen_fit.h"
#include "platform/terminal/terminal_colours.h"

// unicode: a UTF-8 locale, where every character can be drawn as itself;
// line_drawing: any other, which has ASCII and the terminal's line drawing.
enum class GlyphForm { unicode, line_drawing };

class CellPainter {
  public:
    // For the current curses screen, its colour started when depth has
    // colours, with pair_count colour pairs.
    CellPainter(ColourDepth depth, int pair_count, GlyphForm form);

    // Writes the shown part of memory and text (rows of columns cells) and
    // the notice into the curses screen; the caller refreshes.
    void paint(const uint8_t* memory, const VideoText* text, int columns, const ScreenFit& fit);

    struct Glyph {
        wchar_t character;
        bool line_drawing;
    };
    // What this terminal draws for a character beyond ASCII that it cannot
    // show as itself: code page 437's stand-in when the code page has the
    // character, else its letter without marks when that is ASCII, else '?'.
    Glyph stand_in(char32_t character) const;

  private:
    struct Look {
        uint32_t attributes;  // curses attr_t
        int pair;
        bool invisible;
    };
    // The characters one cell of text draws, as curses takes them: a
    // character of the width the cell gives it, then its marks.
    struct Drawn {
        wchar_t characters[6];
        bool line_drawing;
    };

    Drawn drawn_text(uint32_t character, int width) const;
    void paint_rows(const uint8_t* memory, const VideoText* text, int columns,
                    const ScreenFit& fit);
    // The look of a cell of attribute with its own look; a cell without
    // one looks as its attribute does in this frame.
    const Look& look_of(uint8_t attribute, const CellLook& own);
    Look curses_look(const TerminalLook& look);
    void forget_looks();

    ColourDepth depth_;
    GlyphForm form_;
    std::array<Glyph, 256> glyphs_{};
    ColourPairs pairs_;
    bool out_of_pairs_ = false;
    // The looks of the attributes, found as this frame needs them.
    std::array<Look, 256> attribute_looks_{};
    std::array<bool, 256> attribute_look_found_{};
    // The last cell's own look, and what it showed as.
    bool own_look_found_ = false;
    uint8_t own_attribute_ = 0;
    CellLook own_{};
    Look own_look_{};
};
