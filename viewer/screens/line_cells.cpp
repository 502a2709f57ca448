// A line walked glyph by glyph: each glyph is what one or more cells show
// (a byte's code page 437 glyph, a character with its marks, a tab's
// blanks), with the bytes it is made of and the looks of its text. Escape
// sequences that set looks are taken on the way and make no glyph.
#include "viewer/screens/line_cells.h"

#include <algorithm>

#include "platform/system/unicode.h"
#include "screen/character_cells.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/escape_sequences.h"
#include "viewer/screens/text_looks.h"

namespace {

constexpr char kTab = '\t';
constexpr char kBackspace = '\b';
constexpr char kEsc = 0x1B;
constexpr int kTabStop = 8;
constexpr char32_t kByteOrderMark = U'\uFEFF';
// A character and up to four marks, as the terminal keeps them in a cell;
// marks past them are read and left out.
constexpr int kMostInCluster = 5;

// One character of the line's text: a code point, or (in code page 437, and
// for control bytes) a byte shown as its glyph.
struct Character {
    char32_t code_point;
    uint32_t length;
    bool byte;
    bool operator==(const Character&) const = default;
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
    char32_t cluster[kMostInCluster];
    int cluster_size;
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
    return !(line.flags & kLineHasHighByte) || !document_is_utf8();
}

class LineWalk {
  public:
    LineWalk(const LineFacts& line, TextEncoding encoding)
        : text_(line.text),
          length_(line.length),
          utf8_(encoding == TextEncoding::utf8),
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
            // A byte order mark shows nothing where UTF-8 puts one.
            if (!character.byte && character.code_point == kByteOrderMark) {
                at_ += character.length;
                continue;
            }
            glyph.first = at_;
            glyph.column = column_;
            glyph.looks = looks_;
            if (text_[at_] == kTab) {
                glyph.kind = Glyph::Kind::tab;
                glyph.columns = kTabStop - static_cast<int>(column_ % kTabStop);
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
        glyph.cluster_size = 1;
        glyph.cluster[0] = character.code_point;
        glyph.columns = 1;
        if (character.code_point < 0x80) {
            if (utf8_) take_marks(glyph);
            return;
        }
        switch (character_form(character.code_point)) {
            case CharacterForm::wide:
                glyph.columns = 2;
                break;
            case CharacterForm::mark:
                // A mark with no character before it sits on a blank.
                glyph.cluster[0] = U' ';
                glyph.cluster[1] = character.code_point;
                glyph.cluster_size = 2;
                break;
            case CharacterForm::invisible:
                glyph.cluster[0] = kReplacementCharacter;
                return;
            case CharacterForm::narrow:
                break;
        }
        take_marks(glyph);
    }

    void take_marks(Glyph& glyph) {
        while (glyph.char_end < length_ && static_cast<uint8_t>(text_[glyph.char_end]) >= 0x80) {
            const Utf8Character mark =
                utf8_decode(text_ + glyph.char_end, length_ - glyph.char_end);
            if (mark.length == 0 || character_form(mark.code_point) != CharacterForm::mark) return;
            if (glyph.cluster_size < kMostInCluster)
                glyph.cluster[glyph.cluster_size++] = mark.code_point;
            glyph.char_end += static_cast<uint32_t>(mark.length);
        }
    }

    const char* text_;
    uint32_t length_;
    bool utf8_;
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

bool marked(const CellMark* mark, uint32_t first, uint32_t end) {
    return mark && first < mark->offset + mark->length && end > mark->offset;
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
void put_glyph(const Glyph& glyph, uint64_t from, int count, uint16_t attr, const CellMark* mark,
               TextCell* out) {
    const bool in_mark = marked(mark, glyph.first, glyph.end);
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
    const std::u32string_view cluster(glyph.cluster, static_cast<size_t>(glyph.cluster_size));
    TextCell* left = cell_at(glyph.column);
    if (glyph.columns == 1) {
        if (left) *left = character_cell(cluster, cell_attr, look);
        return;
    }
    TextCell* right = cell_at(glyph.column + 1);
    if (left && right) {
        *left = character_cell(cluster, cell_attr, look);
        *right = wide_tail_cell(cell_attr, look);
    } else if (TextCell* half = left ? left : right) {
        *half = blank;
    }
}

}  // namespace

bool shows_byte_for_byte(Line line) {
    return shows_byte_for_byte(line_facts(line));
}

void line_cells(Line line, uint64_t from, int count, uint16_t attr, const CellMark* mark,
                TextCell* out) {
    const TextCell blank{' ', static_cast<uint8_t>(attr), {}};
    std::fill(out, out + count, blank);
    const LineFacts facts = line_facts(line);
    if (shows_byte_for_byte(facts)) {
        for (uint64_t column = from;
             column < facts.length && column < from + static_cast<uint64_t>(count); ++column) {
            const auto byte = static_cast<uint32_t>(column);
            const uint16_t cell_attr = marked(mark, byte, byte + 1) ? mark->attr : attr;
            out[column - from] = {
                static_cast<uint8_t>(facts.text[column]), static_cast<uint8_t>(cell_attr), {}};
        }
        return;
    }
    LineWalk walk(facts, document_encoding());
    const uint64_t end = from + static_cast<uint64_t>(count);
    for (Glyph glyph; walk.next(glyph) && glyph.column < end;) {
        if (glyph.column + static_cast<uint64_t>(glyph.columns) > from)
            put_glyph(glyph, from, count, attr, mark, out);
    }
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
