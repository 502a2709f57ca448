// UTF-8 read and written, and what the Unicode tables say of a character.
#include "platform/system/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, DecodesWellFormedCharactersAndRejectsTheRest) {
    // A length of 0 means that no character was read. The rejected sequences would give values
    // that UTF-8 forbids there: C0 AF holds 0x2F, which fits one byte, ED A0 80 holds U+D800, and
    // F4 90 80 80 holds U+110000.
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
        // After a failure only the length is checked; the code point is left open.
        if (length > 0) {
            EXPECT_EQ(character.code_point, code_point) << bytes;
        }
    }
}

TEST(Utf8, WritesWhatItReadsAndReplacesWhatItCannotRead) {
    const std::u32string characters = U"a\u00FC\u4E2D\U0001F600";
    EXPECT_EQ(utf8_of(characters), "a\xC3\xBC\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(characters_of_utf8(utf8_of(characters)), characters);
    // The stray FF and the C3 cut short by the end are replaced one by one, which makes two
    // replacement characters.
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
        {U'\u0301', CharacterForm::mark},      {U'\u093E', CharacterForm::narrow},
        {U'\u1161', CharacterForm::mark},      {U'\u11A8', CharacterForm::mark},
        {U'\uFE0F', CharacterForm::invisible}, {U'\u200D', CharacterForm::invisible},
        {U'\u200B', CharacterForm::invisible}, {U'\u202E', CharacterForm::invisible},
        {U'\u2028', CharacterForm::invisible}, {U'\u0085', CharacterForm::invisible},
        {U'\u00AD', CharacterForm::invisible},
    };
    for (const auto& [code_point, form] : cases)
        EXPECT_EQ(character_form(code_point), form) << std::hex << uint32_t{code_point};
}

// Each text is one character as a reader sees it, and the character after
// it starts the next.
TEST(UnicodeTables, TellWhereAReadersCharacterEnds) {
    const std::u32string clusters[] = {
        U"\U0001F468\u200D\U0001F469\u200D\U0001F467",  // a family, joined by ZWJ
        U"\U0001F1E9\U0001F1EA",                        // a flag: two regional letters
        U"\u0928\u093F",                                // Devanagari ni, a spacing mark
        U"\u1100\u1161\u11A8",                          // Hangul jamo: gag
        U"\u2764\uFE0F",                                // a heart with its emoji selector
        U"e\u0301",
    };
    for (const std::u32string& cluster : clusters) {
        const std::u32string text = cluster + U"\U0001F1EB" + U"x";
        int32_t state = 0;
        for (size_t at = 1; at < cluster.size(); ++at)
            EXPECT_FALSE(grapheme_break(text[at - 1], text[at], state)) << at;
        EXPECT_TRUE(grapheme_break(text[cluster.size() - 1], text[cluster.size()], state));
    }
    int32_t state = 0;
    EXPECT_FALSE(grapheme_break(U'\U0001F1E9', U'\U0001F1EA', state));
    EXPECT_TRUE(grapheme_break(U'\U0001F1EA', U'\U0001F1EB', state)) << "a third letter";
}

TEST(UnicodeTables, FoldAndRaiseCaseBeyondAToZ) {
    EXPECT_EQ(fold_case(U'\u00DC'), U'\u00FC');  // Ü, ü
    EXPECT_EQ(fold_case(U'\u00FC'), U'\u00FC');
    // Both must fold to the same letter. Plain lowercasing would keep the final form apart, and a
    // comparison without case would miss it.
    EXPECT_EQ(fold_case(U'\u03A3'), fold_case(U'\u03C2'));  // Σ and final ς
    // Folding gives one character for one, so the result is the small sharp s and not "ss".
    EXPECT_EQ(fold_case(U'\u1E9E'), U'\u00DF');             // capital sharp s
    EXPECT_EQ(fold_case(U'Z'), U'z');
    EXPECT_EQ(upper_case(U'\u00E9'), U'\u00C9');
    // A character without case comes back as it is.
    EXPECT_EQ(upper_case(U'\u4E2D'), U'\u4E2D');
}

TEST(UnicodeTables, GiveTheLetterUnderItsMarks) {
    EXPECT_EQ(base_character(U'\u00E9'), U'e');
    EXPECT_EQ(base_character(U'\u0150'), U'O');  // Ő
    // The sharp s is a letter of its own with no marks to take off, so it stays and does not
    // become an s.
    EXPECT_EQ(base_character(U'\u00DF'), U'\u00DF');
    EXPECT_EQ(base_character(U'\u4E2D'), U'\u4E2D');
}

}  // namespace
