// Cells into curses: one row of curses cells a screen row, written without
// moving the cursor, so the bottom-right cell is a cell like any other
// (curses takes care that drawing it never scrolls the terminal).
//
// A wide character is one curses cell that takes two columns: its right
// half has no cell of its own in the row. A half whose other half is gone
// (a window drawn over it, the terminal's edge) shows as a blank, and so
// does a character that this terminal's locale would give another width
// than the cell's, so that curses and the PC always agree on the columns.
// Whatever a cell's text holds, no control character reaches the terminal.
#include "platform/terminal/cell_painter.h"

#include <curses.h>
#include <wchar.h>

#include <vector>

#include "platform/pc/cp437.h"
#include "platform/system/unicode.h"

static_assert(sizeof(attr_t) <= sizeof(uint32_t));

namespace {

// curses keeps a character and up to four marks in a cell.
constexpr int kMostCharactersInCell = CCHARW_MAX;
static_assert(kMostCharactersInCell <= 5);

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

attr_t text_attributes(VideoText text) {
    attr_t attributes = A_NORMAL;
    if (text & kTextUnderline) attributes |= A_UNDERLINE;
    if (text & kTextBold) attributes |= A_BOLD;
    return attributes;
}

bool is_control(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

}  // namespace

CellPainter::CellPainter(ColourDepth depth, GlyphForm form) : form_(form) {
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

CellPainter::Glyph CellPainter::stand_in(char32_t character) const {
    if (character >= 0x20 && character < 0x7F) return {static_cast<wchar_t>(character), false};
    if (auto byte = cp437_byte_for(character)) return glyphs_[*byte];
    const char32_t base = base_character(character);
    if (base >= 0x20 && base < 0x7F) return {static_cast<wchar_t>(base), false};
    return {L'?', false};
}

// A character of another width than the cell gives it, or a control, shows
// as the replacement character in its columns; marks that would take a
// column of their own are left out.
CellPainter::Drawn CellPainter::drawn_text(VideoText text, int width) const {
    Drawn drawn{};
    const char32_t single = text & kTextCharacterBits;
    const std::u32string_view characters =
        text & kTextCluster ? video_text_cluster_characters(text) : std::u32string_view(&single, 1);
    const char32_t first = characters.empty() ? U' ' : characters[0];
    if (form_ == GlyphForm::line_drawing) {
        const Glyph glyph = width == 1 ? stand_in(first) : Glyph{L'?', false};
        drawn.characters[0] = glyph.character;
        drawn.line_drawing = glyph.line_drawing;
        return drawn;
    }
    const bool fits = !is_control(first) && wcwidth(static_cast<wchar_t>(first)) == width;
    drawn.characters[0] = fits ? static_cast<wchar_t>(first) : L'\uFFFD';
    if (!fits) return drawn;
    int count = 1;
    for (char32_t mark : characters.substr(1)) {
        if (count == kMostCharactersInCell) break;
        if (is_control(mark) || wcwidth(static_cast<wchar_t>(mark)) != 0) continue;
        drawn.characters[count++] = static_cast<wchar_t>(mark);
    }
    return drawn;
}

void CellPainter::paint(const uint8_t* memory, const VideoText* text, int columns,
                        const ScreenFit& fit) const {
    std::vector<cchar_t> row(static_cast<size_t>(fit.shown_columns));
    for (int screen_row = 0; screen_row < fit.shown_rows; ++screen_row) {
        const uint8_t* cells = memory + screen_row * columns * 2;
        const VideoText* texts = text + screen_row * columns;
        size_t drawn = 0;
        for (int column = 0; column < fit.shown_columns; ++column) {
            const Look& look = looks_[cells[column * 2 + 1]];
            const VideoText cell_text = look.invisible ? 0 : texts[column];
            attr_t attributes = look.attributes | text_attributes(cell_text);
            wchar_t blank[2] = {L' ', L'\0'};
            const bool whole_wide = (cell_text & kTextWide) && column + 1 < fit.shown_columns &&
                                    (texts[column + 1] & kTextWideTail);
            if (cell_text == 0) {
                const Glyph& glyph = glyphs_[look.invisible ? ' ' : cells[column * 2]];
                wchar_t character[2] = {glyph.character, L'\0'};
                if (glyph.line_drawing) attributes |= A_ALTCHARSET;
                setcchar(&row[drawn++], character, attributes, look.pair, nullptr);
            } else if ((cell_text & kTextWideTail) || ((cell_text & kTextWide) && !whole_wide)) {
                setcchar(&row[drawn++], blank, attributes, look.pair, nullptr);
            } else {
                const int width = whole_wide && form_ == GlyphForm::unicode ? 2 : 1;
                const Drawn glyph = drawn_text(cell_text, width);
                if (glyph.line_drawing) attributes |= A_ALTCHARSET;
                setcchar(&row[drawn++], glyph.characters, attributes, look.pair, nullptr);
                // curses gives the right half its column.
                if (width == 2) ++column;
            }
        }
        mvwadd_wchnstr(stdscr, screen_row, 0, row.data(), static_cast<int>(drawn));
    }
    if (fit.notice_row >= 0) {
        wmove(stdscr, fit.notice_row, 0);
        wclrtoeol(stdscr);
        wattr_on(stdscr, A_REVERSE, nullptr);
        waddnstr(stdscr, fit.notice.c_str(), static_cast<int>(fit.notice.size()));
        wattr_off(stdscr, A_REVERSE, nullptr);
    }
}
