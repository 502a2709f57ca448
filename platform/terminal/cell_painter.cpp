// Cells into curses: one row of curses cells a screen row, written without
// moving the cursor, so the bottom-right cell is a cell like any other
// (curses takes care that drawing it never scrolls the terminal).
//
// A wide character is one curses cell that takes two columns: its right
// half has no cell of its own in the row. A half whose other half is gone
// (a window drawn over it, the terminal's edge) shows as a blank, and so
// does a character that this terminal's locale would give another width
// than the cell's, so that curses and the PC always agree on the columns.
// Whatever a cell's text holds, no control character and no character that
// draws nothing (a joiner, a bidi control) reaches the terminal.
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

attr_t curses_attributes(const TerminalLook& look) {
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.blink) attributes |= A_BLINK;
    if (look.underline) attributes |= A_UNDERLINE;
    if (look.reverse) attributes |= A_REVERSE;
    if (look.dim) attributes |= A_DIM;
    return attributes;
}

bool is_control(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

}  // namespace

CellPainter::CellPainter(ColourDepth depth, int pair_count, GlyphForm form)
    : depth_(depth), form_(form), pairs_(pair_count) {
    for (int byte = 0; byte < 256; ++byte) {
        const Cp437Glyph& glyph = cp437_glyph(static_cast<uint8_t>(byte));
        if (form == GlyphForm::unicode) {
            glyphs_[byte] = {static_cast<wchar_t>(glyph.unicode), false};
        } else if (glyph.acs != 0) {
            glyphs_[byte] = {static_cast<wchar_t>(glyph.acs), true};
        } else {
            glyphs_[byte] = {static_cast<wchar_t>(glyph.ascii), false};
        }
    }
}

CellPainter::Look CellPainter::curses_look(const TerminalLook& look) {
    Look shown{static_cast<uint32_t>(curses_attributes(look)), 0, look.invisible};
    if (depth_ == ColourDepth::monochrome) return shown;
    const std::optional<ColourPairs::Pair> pair = pairs_.pair_for(look.foreground, look.background);
    if (!pair) {
        out_of_pairs_ = true;
        return shown;
    }
    if (pair->fresh) init_extended_pair(pair->number, look.foreground, look.background);
    shown.pair = pair->number;
    return shown;
}

const CellPainter::Look& CellPainter::look_of(uint8_t attribute, const CellLook& own) {
    const CellLook& attribute_look = video_attribute_look(attribute);
    if (!own.empty()) {
        // The cells of a word in a colour of its own come one after another.
        if (!own_look_found_ || attribute != own_attribute_ || own != own_) {
            own_look_ = curses_look(terminal_look(attribute, attribute_look, own, depth_));
            own_attribute_ = attribute;
            own_ = own;
            own_look_found_ = true;
        }
        return own_look_;
    }
    if (!attribute_look_found_[attribute]) {
        attribute_looks_[attribute] =
            curses_look(terminal_look(attribute, attribute_look, {}, depth_));
        attribute_look_found_[attribute] = true;
    }
    return attribute_looks_[attribute];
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
// column of their own are left out, and so is what draws nothing (a ZWJ
// would have the terminal join the next cell's character to this one).
CellPainter::Drawn CellPainter::drawn_text(uint32_t character, int width) const {
    Drawn drawn{};
    const char32_t single = character & kTextCharacterBits;
    const std::u32string_view characters = character & kTextCluster
                                               ? video_text_cluster_characters(character)
                                               : std::u32string_view(&single, 1);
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
        if (is_control(mark) || wcwidth(static_cast<wchar_t>(mark)) != 0 ||
            character_form(mark) == CharacterForm::invisible)
            continue;
        drawn.characters[count++] = static_cast<wchar_t>(mark);
    }
    return drawn;
}

void CellPainter::paint_rows(const uint8_t* memory, const VideoText* text, int columns,
                             const ScreenFit& fit) {
    std::vector<cchar_t> row(static_cast<size_t>(fit.shown_columns));
    for (int screen_row = 0; screen_row < fit.shown_rows; ++screen_row) {
        const uint8_t* cells = memory + screen_row * columns * 2;
        const VideoText* texts = text + screen_row * columns;
        size_t drawn = 0;
        for (int column = 0; column < fit.shown_columns; ++column) {
            const Look& look = look_of(cells[column * 2 + 1], texts[column].look);
            int pair = look.pair;
            const uint32_t character = look.invisible ? 0 : texts[column].character;
            attr_t attributes = look.attributes;
            wchar_t blank[2] = {L' ', L'\0'};
            const bool whole_wide = (character & kTextWide) && column + 1 < fit.shown_columns &&
                                    (texts[column + 1].character & kTextWideTail);
            if (character == 0) {
                const Glyph& glyph = glyphs_[look.invisible ? ' ' : cells[column * 2]];
                wchar_t shown[2] = {glyph.character, L'\0'};
                if (glyph.line_drawing) attributes |= A_ALTCHARSET;
                setcchar(&row[drawn++], shown, attributes, 0, &pair);
            } else if ((character & kTextWideTail) || ((character & kTextWide) && !whole_wide)) {
                setcchar(&row[drawn++], blank, attributes, 0, &pair);
            } else {
                const int width = whole_wide && form_ == GlyphForm::unicode ? 2 : 1;
                const Drawn glyph = drawn_text(character, width);
                if (glyph.line_drawing) attributes |= A_ALTCHARSET;
                setcchar(&row[drawn++], glyph.characters, attributes, 0, &pair);
                // curses gives the right half its column.
                if (width == 2) ++column;
            }
        }
        mvwadd_wchnstr(stdscr, screen_row, 0, row.data(), static_cast<int>(drawn));
    }
}

// The attributes' looks may change between frames, and their pairs within one.
void CellPainter::forget_looks() {
    attribute_look_found_.fill(false);
    own_look_found_ = false;
}

// A frame that needs more colour pairs than are left is drawn again from
// the first pair, every cell of it anew.
void CellPainter::paint(const uint8_t* memory, const VideoText* text, int columns,
                        const ScreenFit& fit) {
    out_of_pairs_ = false;
    forget_looks();
    paint_rows(memory, text, columns, fit);
    if (out_of_pairs_) {
        pairs_.clear();
        forget_looks();
        clearok(curscr, TRUE);
        paint_rows(memory, text, columns, fit);
    }
    if (fit.notice_row >= 0) {
        wmove(stdscr, fit.notice_row, 0);
        wclrtoeol(stdscr);
        wattr_on(stdscr, A_REVERSE, nullptr);
        waddnstr(stdscr, fit.notice.c_str(), static_cast<int>(fit.notice.size()));
        wattr_off(stdscr, A_REVERSE, nullptr);
    }
}
