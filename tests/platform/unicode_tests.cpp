// UTF-8 read and written, and what the Unicode tables say of a character.
#include "platform/system/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, DecodesWellFormedCharactersAndRejectsTheRest) {
    const struct {
        std::string bytes;
        char32_t code_point;
        int length;
    } cases[] = {
        {"a", U'a', 1},
        {"\xC3\xBC", U'\u00FC', 2},
        {"\xE4\xB8\xAD", U'\u4E2D', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\x80", 0, 0},              // a stray continuation byte
        {"\xC3", 0, 0},              // cut short
        {"\xC3(", 0, 0},             // missing continuation
        {"\xC0\xAF", 0, 0},          // overlong
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xFF", 0, 0},
    };
    for (const auto& [bytes, code_point, length] : cases) {
        const Utf8Character character = utf8_decode(bytes.data(), bytes.size());
        EXPECT_EQ(character.length, length) << bytes;
        if (length > 0) {
            EXPECT_EQ(character.code_point, code_point) << bytes;
        }
    }
}

TEST(Utf8, WritesWhatItReadsAndReplacesWhatItCannotRead) {
    const std::u32string characters = U"a\u00FC\u4E2D\U0001F600";
    EXPECT_EQ(utf8_of(characters), "a\xC3\xBC\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(characters_of_utf8(utf8_of(characters)), characters);
    EXPECT_EQ(characters_of_utf8("a\xFF\xC3"), std::u32string(U"a\uFFFD\uFFFD"));
}

TEST(UnicodeTables, TellHowACharacterTakesTheScreen) {
    const struct {
        char32_t code_point;
        CharacterForm form;
    } cases[] = {
        {U'a', CharacterForm::narrow},         {U'\u00E9', CharacterForm::narrow},
        {U'\u2500', CharacterForm::narrow},    {U'\u4E2D', CharacterForm::wide},
        {U'\uFF21', CharacterForm::wide},      {U'\U0001F600', CharacterForm::wide},
        {U'\u0301', CharacterForm::mark},      {U'\u093E', CharacterForm::mark},
        {U'\uFE0F', CharacterForm::mark},      {U'\u200B', CharacterForm::invisible},
        {U'\u202E', CharacterForm::invisible}, {U'\u2028', CharacterForm::invisible},
        {U'\u0085', CharacterForm::invisible}, {U'\u00AD', CharacterForm::invisible},
    };
    for (const auto& [code_point, form] : cases)
        EXPECT_EQ(character_form(code_point), form) << std::hex << uint32_t{code_point};
}

TEST(UnicodeTables, FoldAndRaiseCaseBeyondAToZ) {
    EXPECT_EQ(fold_case(U'\u00DC'), U'\u00FC');  // Ü, ü
    EXPECT_EQ(fold_case(U'\u00FC'), U'\u00FC');
    EXPECT_EQ(fold_case(U'\u03A3'), fold_case(U'\u03C2'));  // Σ and final ς
    EXPECT_EQ(fold_case(U'\u1E9E'), U'\u00DF');             // capital sharp s
    EXPECT_EQ(fold_case(U'Z'), U'z');
    EXPECT_EQ(upper_case(U'\u00E9'), U'\u00C9');
    EXPECT_EQ(upper_case(U'\u4E2D'), U'\u4E2D');
}

TEST(UnicodeTables, GiveTheLetterUnderItsMarks) {
    EXPECT_EQ(base_character(U'\u00E9'), U'e');
    EXPECT_EQ(base_character(U'\u0150'), U'O');  // Ő
    EXPECT_EQ(base_character(U'\u00DF'), U'\u00DF');
    EXPECT_EQ(base_character(U'\u4E2D'), U'\u4E2D');
}

}  // namespace
