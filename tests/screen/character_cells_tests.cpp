// Characters as the modern presentation writes them into cells.
#include "screen/character_cells.h"

#include <string>

#include "tests/screen/screen_fixture.h"

namespace {

// Checks how Unicode text turns into text-mode cells, first one character cluster at a time, then
// as column widths, then as whole runs written to the screen. A cell holds a byte for the PC's
// character set and, where that byte is not enough or a look is given, the Unicode text beside it.
class CharacterCells : public ScreenTest {};

TEST_F(CharacterCells, AsciiIsItsOwnByteAndAnyOtherCharacterIsTheCellsText) {
    const CellLook bold{{}, {}, kLookBold};
    EXPECT_EQ(character_cell(U"a", 0x1F), (TextCell{'a', 0x1F, {}}));
    EXPECT_EQ(character_cell(U"a", 0x1F, bold), (TextCell{'a', 0x1F, {0, bold}}));
    EXPECT_EQ(character_cell(U"\u00E9", 0x1F), (TextCell{0x82, 0x1F, {U'\u00E9', {}}}))
        << "with its code page 437 byte";
    EXPECT_EQ(character_cell(U"\u0151", 0x1F), (TextCell{'?', 0x1F, {U'\u0151', {}}}));
    // The wide flag is or-ed into the character itself, so code that reads text.character has to
    // allow for more than a bare code point.
    EXPECT_EQ(character_cell(U"\u4E2D", 0x1F, bold),
              (TextCell{'?', 0x1F, {U'\u4E2D' | kTextWide, bold}}));
    const TextCell accented = character_cell(U"e\u0301", 0x1F);
    EXPECT_EQ(accented.ch, 'e');
    EXPECT_EQ(video_text_cluster_characters(accented.text.character), U"e\u0301");
}

TEST_F(CharacterCells, ColumnsOfCharactersAndTexts) {
    EXPECT_EQ(character_columns(U'a'), 1);
    EXPECT_EQ(character_columns(U'\u4E2D'), 2);
    EXPECT_EQ(character_columns(U'\u0301'), 0);
    EXPECT_EQ(text_columns(U"a\u4E2De\u0301"), 4);
}

TEST_F(CharacterCells, PutCharactersNeverCutsAWideCharacterAndJoinsMarks) {
    fill_rect(2, 0, 2, 79, '.', 0x07);
    // The zero-width space takes no cell; the wide character after b does
    // not fit in the one left.
    EXPECT_EQ(put_characters(2, 1, 0x1F, U"a\u4E2De\u0301\u200Bb\u4E8C", 6), 6u);
    EXPECT_EQ(row_shown(2, 0, 9),
              ".a\xE4\xB8\xAD"
              "e\xCC\x81"
              "b ..");
    fill_rect(2, 0, 2, 79, '.', 0x07);
    EXPECT_EQ(put_characters(2, 0, 0x1F, U"ab\u4E2D", 3), 2u) << "the wide one does not fit";
    EXPECT_EQ(row_shown(2, 0, 4), "ab .");
    EXPECT_TRUE(row_has_attr(2, 0x1F, 0, 3));
}

}  // namespace
