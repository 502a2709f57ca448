// Cells into curses: one row of curses cells a screen row, written without
// moving the cursor, so the bottom-right cell is a cell like any other
// (curses takes care that drawing it never scrolls the terminal).
#include "platform/terminal/cell_painter.h"

#include <curses.h>

#include <vector>

#include "platform/cp437.h"

static_assert(sizeof(attr_t) <= sizeof(uint32_t));

namespace {

void init_colour_pairs(ColourDepth depth) {
    if (depth == ColourDepth::monochrome) return;
    int foregrounds = depth == ColourDepth::sixteen ? 16 : 8;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < foregrounds; ++foreground) {
            CellLook look;
            look.foreground = foreground;
            look.background = background;
            int pair = colour_pair_number(look, depth);
            // Pair 0 is the terminal's own white on black.
            if (pair != 0)
                init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                          static_cast<short>(background));
        }
    }
}

attr_t curses_attributes(const CellLook& look) {
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.blink) attributes |= A_BLINK;
    if (look.underline) attributes |= A_UNDERLINE;
    if (look.reverse) attributes |= A_REVERSE;
    return attributes;
}

}  // namespace

CellPainter::CellPainter(ColourDepth depth, GlyphForm form) {
    init_colour_pairs(depth);
    for (int byte = 0; byte < 256; ++byte) {
        const Cp437Glyph& glyph = cp437_glyph(static_cast<uint8_t>(byte));
        if (form == GlyphForm::unicode) {
            glyphs_[byte] = {static_cast<wchar_t>(glyph.unicode), false};
        } else if (glyph.acs != 0) {
            glyphs_[byte] = {static_cast<wchar_t>(glyph.acs), true};
        } else {
            glyphs_[byte] = {static_cast<wchar_t>(glyph.ascii), false};
        }
        CellLook look = cell_look(static_cast<uint8_t>(byte), depth);
        looks_[byte] = {static_cast<uint32_t>(curses_attributes(look)),
                        static_cast<short>(colour_pair_number(look, depth)), look.invisible};
    }
}

void CellPainter::paint(const uint8_t* memory, int columns, const ScreenFit& fit) const {
    std::vector<cchar_t> row(static_cast<size_t>(fit.shown_columns));
    for (int screen_row = 0; screen_row < fit.shown_rows; ++screen_row) {
        const uint8_t* cells = memory + screen_row * columns * 2;
        for (int column = 0; column < fit.shown_columns; ++column) {
            const Look& look = looks_[cells[column * 2 + 1]];
            const Glyph& glyph = glyphs_[look.invisible ? ' ' : cells[column * 2]];
            wchar_t text[2] = {glyph.character, L'\0'};
            attr_t attributes = look.attributes;
            if (glyph.line_drawing) attributes |= A_ALTCHARSET;
            setcchar(&row[static_cast<size_t>(column)], text, attributes, look.pair, nullptr);
        }
        mvwadd_wchnstr(stdscr, screen_row, 0, row.data(), fit.shown_columns);
    }
    if (fit.notice_row >= 0) {
        wmove(stdscr, fit.notice_row, 0);
        wclrtoeol(stdscr);
        wattr_on(stdscr, A_REVERSE, nullptr);
        waddnstr(stdscr, fit.notice.c_str(), static_cast<int>(fit.notice.size()));
        wattr_off(stdscr, A_REVERSE, nullptr);
    }
}
