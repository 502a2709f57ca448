// Characters into cells through the Unicode tables of the platform.
#include "screen/character_cells.h"

#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/system/unicode.h"

namespace {

constexpr uint8_t kNoByte = '?';

bool printable_ascii(char32_t character) {
    return character >= 0x20 && character < 0x7F;
}

}  // namespace

// The cluster must not be empty. For a wide character this gives the left half only; the caller
// must put wide_tail_cell after it.
TextCell character_cell(std::u32string_view cluster, uint16_t attr, const CellLook& look) {
    const char32_t first = cluster[0];
    const auto attribute = static_cast<uint8_t>(attr);
    if (printable_ascii(first) && cluster.size() == 1)
        return {static_cast<uint8_t>(first), attribute, {0, look}};
    // Also reached by an ASCII character with marks: e with U+0301 keeps the byte 'e', while the
    // whole cluster goes into the cell's text.
    const uint8_t byte = printable_ascii(first) ? static_cast<uint8_t>(first)
                                                : cp437_byte_for(first).value_or(kNoByte);
    uint32_t character = video_text_cluster(cluster);
    if (character_form(first) == CharacterForm::wide) character |= kTextWide;
    return {byte, attribute, {character, look}};
}

TextCell wide_tail_cell(uint16_t attr, const CellLook& look) {
    return {' ', static_cast<uint8_t>(attr), {kTextWideTail, look}};
}

int character_columns(char32_t character) {
    // Spares plain text the table lookup.
    if (printable_ascii(character)) return 1;
    switch (character_form(character)) {
        case CharacterForm::narrow:
            return 1;
        case CharacterForm::wide:
            return 2;
        default:
            return 0;
    }
}

int text_columns(std::u32string_view text) {
    int columns = 0;
    for (char32_t character : text)
        columns += character_columns(character);
    return columns;
}

size_t put_characters(int row, int col, uint16_t attr, std::u32string_view text, int columns) {
    // Must precede the reserve, where a negative count would turn into a huge size.
    if (columns <= 0) return 0;
    std::vector<TextCell> cells;
    cells.reserve(static_cast<size_t>(columns));
    std::u32string cluster;
    size_t shown = 0;
    size_t at = 0;
    for (; at < text.size() && static_cast<int>(cells.size()) < columns;) {
        cluster.assign(1, text[at]);
        size_t next = at + 1;
        const CharacterForm form =
            printable_ascii(text[at]) ? CharacterForm::narrow : character_form(text[at]);
        // Counted as shown although it takes no cell, so the returned count stays a position in
        // text.
        if (form == CharacterForm::invisible) {
            shown = at = next;
            continue;
        }
        // The loop below gathers the marks after each character, so a mark gets here only at the
        // start of the text or after an invisible character.
        if (form == CharacterForm::mark) cluster[0] = kReplacementCharacter;
        while (next < text.size() && !printable_ascii(text[next]) &&
               character_form(text[next]) == CharacterForm::mark)
            cluster.push_back(text[next++]);
        const bool wide = character_columns(cluster[0]) == 2;
        // With columns 2 and the text a漢, one cell is filled and 1 + 2 exceeds 2: the second
        // column becomes a blank and 1 is returned.
        if (wide && static_cast<int>(cells.size()) + 2 > columns) break;
        cells.push_back(character_cell(cluster, attr));
        if (wide) cells.push_back(wide_tail_cell(attr));
        shown = next;
        at = next;
    }
    // Wide pairs were added only where both halves fit, so the padding ends at exactly columns
    // cells, the number written below.
    while (static_cast<int>(cells.size()) < columns)
        cells.push_back({' ', static_cast<uint8_t>(attr), {}});
    put_text_cells(row, col, cells.data(), columns);
    return shown;
}
