// A line walked glyph by glyph: each glyph is what one or more cells show
// (a byte's code page 437 glyph, a control byte's stand-in, a tab's blanks,
// or a character as the reader sees one: a grapheme cluster, in one cell or
// more), with the bytes it is made of and the looks of its text. Escape
// sequences that set looks are taken on the way and make no glyph.
//
// A cluster is never parted, at either edge. It shows as the terminal
// draws its characters: each that takes a place a cell, or two for a wide
// one, with the marks after it (a family of emoji joined by ZWJ is its
// people side by side, a flag its two letters); what draws nothing (the
// joiner itself, a variation selector) is left out, so the terminal never
// joins or widens what the row counts otherwise.
#include "viewer/screens/line_cells.h"

#include <algorithm>
#include <span>

#include "platform/system/unicode.h"
#include "screen/character_cells.h"
#include "viewer/document/text_encoding.h"
#include "viewer/document/windows_1252.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/escape_sequences.h"
#include "viewer/screens/text_looks.h"

namespace {

constexpr char kTab = '\t';
constexpr char kBackspace = '\b';
constexpr char kEsc = 0x1B;
// A character and up to four marks, as the terminal keeps them in a cell;
// marks past them are read and left out.
constexpr int kMostInCell = 5;
// A cluster of more characters that take a place ends after these.
constexpr int kMostPartsInCluster = 8;

// One character of the line's text: a code point, or (in code page 437, and
// for control bytes) a byte shown as its glyph.
struct Character {
    char32_t code_point;
    uint32_t length;
    bool byte;
    bool operator==(const Character&) const = default;
};

// What one cell of a cluster shows, or the two cells of a wide character:
// a character and the marks drawn with it.
struct ClusterPart {
    char32_t characters[kMostInCell];
    int count;
    bool wide;
};

struct Glyph {
    enum class Kind { byte, character, tab, control } kind;
    uint32_t first;  // the bytes the glyph is made of
    uint32_t end;
    uint32_t char_first;  // the bytes of the character it shows
    uint32_t char_end;
    uint64_t column;  // where its cells start
    int columns;
    uint8_t byte;
    ClusterPart parts[kMostPartsInCluster];
    int part_count;
    TextLooks looks;
};

bool is_control(char32_t code_point) {
    return code_point < 0x20 || code_point == 0x7F;
}

bool is_heading(const LineFacts& line) {
    return line.length > 0 && line.text[0] == '^';
}

// A caret line names a topic, and heads its part of the document.
TextLooks looks_at_start(const LineFacts& line) {
    TextLooks looks;
    looks.bold = looks.underline = is_heading(line);
    return looks;
}

bool shows_byte_for_byte(const LineFacts& line) {
    if ((line.flags & (kLineHasTab | kLineHasEscape | kLineHasControl)) || is_heading(line))
        return false;
    return !(line.flags & kLineHasHighByte) || document_encoding() == TextEncoding::cp437;
}

class LineWalk {
  public:
    LineWalk(const LineFacts& line, TextEncoding encoding)
        : text_(line.text),
          length_(line.length),
          utf8_(encoding == TextEncoding::utf8),
          windows_1252_(encoding == TextEncoding::cp1252),
          c1_(utf8_ ? C1Controls::utf8 : C1Controls::none),
          looks_(looks_at_start(line)) {}

    // The next glyph; false after the last.
    bool next(Glyph& glyph) {
        while (at_ < length_) {
            if (may_start_escape(static_cast<uint8_t>(text_[at_]))) {
                const EscapeSequence escape =
                    escape_at(std::string_view(text_ + at_, length_ - at_), c1_);
                if (escape.length > 0) {
                    if (escape.sgr) apply_sgr(looks_, escape.parameters);
                    at_ += static_cast<uint32_t>(escape.length);
                    continue;
                }
            }
            const Character character = read(at_);
            glyph.first = at_;
            glyph.column = column_;
            glyph.looks = looks_;
            if (text_[at_] == kTab) {
                glyph.kind = Glyph::Kind::tab;
                const auto stop = static_cast<uint64_t>(presentation.tab_width);
                glyph.columns = static_cast<int>(stop - column_ % stop);
                glyph.char_first = at_;
                glyph.end = glyph.char_end = ++at_;
            } else {
                take_character(glyph, at_, character);
                at_ = glyph.end;
            }
            column_ += static_cast<uint64_t>(glyph.columns);
            return true;
        }
        return false;
    }

    uint64_t column() const { return column_; }

  private:
    // ESC, a raw C1 byte or the first of a C1 control in UTF-8.
    bool may_start_escape(uint8_t byte) const {
        return byte == kEsc || (utf8_ && byte >= 0x80 && byte <= 0xC2);
    }

    Character read(uint32_t at) const {
        const auto byte = static_cast<uint8_t>(text_[at]);
        if (byte >= 0x80 && windows_1252_) return {windows_1252_character(byte), 1, false};
        if (byte < 0x80 || !utf8_) return {byte, 1, byte >= 0x80 || is_control(byte)};
        const Utf8Character decoded = utf8_decode(text_ + at, length_ - at);
        if (decoded.length == 0) return {kReplacementCharacter, 1, false};
        return {decoded.code_point, static_cast<uint32_t>(decoded.length), false};
    }

    // The character's glyph, the marks after it, and the overstrike that
    // makes it bold or underlined.
    void take_character(Glyph& glyph, uint32_t at, Character character) {
        set_character(glyph, at, character);
        uint32_t end = glyph.char_end;
        while (end + 1 < length_ && text_[end] == kBackspace &&
               glyph.kind == Glyph::Kind::character) {
            const Character over = read(end + 1);
            if (over.byte) break;
            const uint32_t over_end = end + 1 + over.length;
            if (over == character) {
                glyph.looks.bold = true;
            } else if (character.code_point == U'_') {
                glyph.looks.underline = true;
                set_character(glyph, end + 1, over);
                character = over;
            } else if (over.code_point == U'_') {
                glyph.looks.underline = true;
            } else {
                break;
            }
            end = std::max(over_end, glyph.char_end);
        }
        glyph.end = end;
    }

    void set_character(Glyph& glyph, uint32_t at, Character character) {
        glyph.char_first = at;
        glyph.char_end = at + character.length;
        if (character.byte) {
            glyph.byte = static_cast<uint8_t>(character.code_point);
            const bool control = is_control(character.code_point);
            glyph.kind = control ? Glyph::Kind::control : Glyph::Kind::byte;
            glyph.columns = control ? 2 : 1;
            return;
        }
        glyph.kind = Glyph::Kind::character;
        glyph.part_count = 0;
        glyph.columns = 0;
        add_to_cluster(glyph, character.code_point);
        if (utf8_) take_rest_of_cluster(glyph, character.code_point);
    }

    // The characters after the first as far as the cluster goes.
    void take_rest_of_cluster(Glyph& glyph, char32_t previous) {
        int32_t state = 0;
        while (glyph.char_end < length_) {
            const auto byte = static_cast<uint8_t>(text_[glyph.char_end]);
            // Two ASCII characters never join, nor does anything a control.
            if (is_control(byte) || (byte < 0x80 && previous < 0x80)) return;
            const Character next = read(glyph.char_end);
            if (grapheme_break(previous, next.code_point, state)) return;
            if (!add_to_cluster(glyph, next.code_point)) return;
            glyph.char_end += next.length;
            previous = next.code_point;
        }
    }

    // False when the cluster has no room for another part.
    static bool add_to_cluster(Glyph& glyph, char32_t character) {
        const CharacterForm form = character >= 0x20 && character < 0x7F
                                       ? CharacterForm::narrow
                                       : character_form(character);
        if (form == CharacterForm::invisible) return true;
        if (form == CharacterForm::mark && glyph.part_count > 0) {
            ClusterPart& part = glyph.parts[glyph.part_count - 1];
            if (part.count < kMostInCell) part.characters[part.count++] = character;
            return true;
        }
        if (glyph.part_count == kMostPartsInCluster) return false;
        ClusterPart& part = glyph.parts[glyph.part_count++];
        part = ClusterPart{{character}, 1, form == CharacterForm::wide};
        // A mark with no character before it sits on a blank.
        if (form == CharacterForm::mark) part = ClusterPart{{U' ', character}, 2, false};
        glyph.columns += part.wide ? 2 : 1;
        return true;
    }

    const char* text_;
    uint32_t length_;
    bool utf8_;
    bool windows_1252_;
    C1Controls c1_;
    uint32_t at_ = 0;
    uint64_t column_ = 0;
    TextLooks looks_;
};

// In the terminal's looks the bar lies over the line's own colours; tagged
// lines, like every row of the PC's palette but the text's, keep theirs.
RowColours row_colours(uint16_t attr) {
    if (palette_in_terminal_looks() && attr != palette.attr_tagged) return RowColours::terminal;
    if (attr != palette.attr_text) return RowColours::keep_own;
    return palette_is_mono() ? RowColours::monochrome : RowColours::pc_colours;
}

// The last of the marks over any of bytes [first, end), or null.
const CellMark* mark_over(std::span<const CellMark> marks, uint32_t first, uint32_t end) {
    const CellMark* over = nullptr;
    for (const CellMark& mark : marks) {
        if (first < mark.offset + mark.length && end > mark.offset) over = &mark;
    }
    return over;
}

// The reverse of an attribute's colours, for a row that keeps its own.
uint8_t reversed(uint8_t attr) {
    return static_cast<uint8_t>((attr & 0x07) << 4 | (attr >> 4 & 0x07));
}

// ^@ for NUL, ^A to ^_ for the other controls, ^? for DEL.
char control_letter(uint8_t byte) {
    return static_cast<char>(byte ^ 0x40);
}

// The cells of one glyph that lie in [from, from + count), into out.
void put_glyph(const Glyph& glyph, uint64_t from, int count, uint16_t attr,
               std::span<const CellMark> marks, TextCell* out) {
    const CellMark* mark = mark_over(marks, glyph.first, glyph.end);
    const bool in_mark = mark != nullptr;
    const RowColours row = in_mark ? RowColours::keep_own : row_colours(attr);
    // A control byte's stand-in shows in the reverse of its text's looks.
    const bool stand_in = glyph.kind == Glyph::Kind::control && !in_mark;
    TextLooks looks = glyph.looks;
    if (stand_in) looks.reverse = !looks.reverse;
    uint8_t cell_attr = in_mark ? static_cast<uint8_t>(mark->attr)
                                : looks_attribute(looks, static_cast<uint8_t>(attr), row);
    if (stand_in && row == RowColours::keep_own) cell_attr = reversed(cell_attr);
    const CellLook look = looks_cell_look(looks, row);
    const uint64_t end = from + static_cast<uint64_t>(count);
    const auto cell_at = [&](uint64_t column) -> TextCell* {
        return column >= from && column < end ? &out[column - from] : nullptr;
    };
    const TextCell blank{' ', cell_attr, {0, look}};
    switch (glyph.kind) {
        case Glyph::Kind::tab:
            for (int k = 0; k < glyph.columns; ++k) {
                if (TextCell* cell = cell_at(glyph.column + static_cast<uint64_t>(k)))
                    *cell = blank;
            }
            return;
        case Glyph::Kind::byte:
            if (TextCell* cell = cell_at(glyph.column)) {
                *cell = {glyph.byte, cell_attr, {0, look}};
            }
            return;
        case Glyph::Kind::control: {
            const char shown[] = {'^', control_letter(glyph.byte)};
            for (int k = 0; k < 2; ++k) {
                if (TextCell* cell = cell_at(glyph.column + static_cast<uint64_t>(k)))
                    *cell = {static_cast<uint8_t>(shown[k]), cell_attr, {0, look}};
            }
            return;
        }
        case Glyph::Kind::character:
            break;
    }
    // A cluster cut at either edge shows as blanks.
    const uint64_t glyph_end = glyph.column + static_cast<uint64_t>(glyph.columns);
    if (glyph.column < from || glyph_end > end) {
        for (uint64_t column = glyph.column; column < glyph_end; ++column) {
            if (TextCell* cell = cell_at(column)) *cell = blank;
        }
        return;
    }
    TextCell* cell = cell_at(glyph.column);
    for (const ClusterPart& part : std::span(glyph.parts, static_cast<size_t>(glyph.part_count))) {
        *cell++ = character_cell(
            std::u32string_view(part.characters, static_cast<size_t>(part.count)), cell_attr, look);
        if (part.wide) *cell++ = wide_tail_cell(cell_attr, look);
    }
}

}  // namespace

bool shows_byte_for_byte(Line line) {
    return shows_byte_for_byte(line_facts(line));
}

HiddenText line_cells(Line line, uint64_t from, int count, uint16_t attr,
                      std::span<const CellMark> marks, TextCell* out) {
    const TextCell blank{' ', static_cast<uint8_t>(attr), {}};
    std::fill(out, out + count, blank);
    const uint64_t end = from + static_cast<uint64_t>(count);
    const LineFacts facts = line_facts(line);
    if (shows_byte_for_byte(facts)) {
        const uint64_t length = facts.length;
        for (uint64_t column = from; column < length && column < end; ++column) {
            const auto byte = static_cast<uint32_t>(column);
            const CellMark* mark = mark_over(marks, byte, byte + 1);
            const uint16_t cell_attr = mark ? mark->attr : attr;
            out[column - from] = {
                static_cast<uint8_t>(facts.text[column]), static_cast<uint8_t>(cell_attr), {}};
        }
        return {from > 0 && length > 0, length > end};
    }
    HiddenText hidden;
    LineWalk walk(facts, document_encoding());
    for (Glyph glyph; walk.next(glyph);) {
        if (glyph.columns == 0) continue;
        const uint64_t glyph_end = glyph.column + static_cast<uint64_t>(glyph.columns);
        hidden.left = hidden.left || glyph.column < from;
        if (glyph_end > end) {
            hidden.right = true;
            if (glyph.column >= end) break;
        }
        if (glyph_end > from) put_glyph(glyph, from, count, attr, marks, out);
    }
    return hidden;
}

uint64_t wrapped_row_starts(Line line, int width, std::vector<uint64_t>& starts) {
    const auto columns = static_cast<uint64_t>(width);
    starts.assign(1, 0);
    LineWalk walk(line_facts(line), document_encoding());
    for (Glyph glyph; walk.next(glyph);) {
        const uint64_t row_start = starts.back();
        const uint64_t glyph_end = glyph.column + static_cast<uint64_t>(glyph.columns);
        if (glyph.columns > 0 && glyph.column > row_start && glyph_end > row_start + columns)
            starts.push_back(glyph.column);
    }
    return walk.column();
}

uint64_t display_column(Line line, uint32_t byte_offset) {
    const LineFacts facts = line_facts(line);
    if (shows_byte_for_byte(facts)) return byte_offset;
    LineWalk walk(facts, document_encoding());
    for (Glyph glyph; walk.next(glyph);) {
        if (glyph.end > byte_offset) return glyph.column;
    }
    return walk.column();
}

void shown_text(Line line, ShownText& out) {
    out.bytes.clear();
    out.source.clear();
    const LineFacts facts = line_facts(line);
    LineWalk walk(facts, document_encoding());
    const char* text = facts.text;
    for (Glyph glyph; walk.next(glyph);) {
        for (uint32_t at = glyph.char_first; at < glyph.char_end; ++at) {
            out.bytes.push_back(text[at]);
            out.source.push_back(at);
        }
    }
}
