// The code page 437 glyph table.
#include "platform/pc/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace {

// Each byte has a Unicode, an ASCII and, for some, a line-drawing form, and a terminal may be sent
// any of them. So the bounds checked here matter for the 256 values alike; an acs of 0 means that
// there is no such form.
TEST(Cp437, EveryByteHasAPrintableGlyphInEachForm) {
    for (int byte = 0; byte < 256; ++byte) {
        const Cp437Glyph& glyph = cp437_glyph(static_cast<uint8_t>(byte));
        EXPECT_GE(glyph.ascii, ' ') << byte;
        EXPECT_LE(glyph.ascii, '~') << byte;
        // No byte reaches the terminal as a control code.
        EXPECT_GE(glyph.unicode, U' ') << byte;
        // 7Fh to 9Fh are DEL and the second block of control codes, which lie above the space and
        // so pass the check before this one.
        EXPECT_FALSE(glyph.unicode >= 0x7F && glyph.unicode < 0xA0) << byte;
        if (glyph.acs != 0) {
            EXPECT_NE(std::string("`afgjklmnqtuvwxyz{}~,+.-0").find(glyph.acs), std::string::npos)
                << byte;
        }
    }
}

TEST(Cp437, EveryGlyphTakesOneColumn) {
    // wcwidth goes by the locale of the whole process and knows these characters only in a UTF-8
    // one. It is set back to "C" at the end for the tests that follow.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr) << "the C.UTF-8 locale is missing";
    for (int byte = 0; byte < 256; ++byte) {
        auto glyph = static_cast<wchar_t>(cp437_glyph(static_cast<uint8_t>(byte)).unicode);
        EXPECT_EQ(wcwidth(glyph), 1) << byte;
    }
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, KnownGlyphs) {
    struct Row {
        uint8_t byte;
        char32_t unicode;
        char ascii;
        char acs;
    };
    // Double lines share the letters of the single ones, BAh having the 'x' of B3h, as the
    // line-drawing set has single lines only.
    const Row rows[] = {
        {0x00, U' ', ' ', 0},        {0x01, U'\u263A', 'o', 0},   {0x0D, U'\u266A', '*', 0},
        {0x1B, U'\u2190', '<', ','}, {0x41, U'A', 'A', 0},        {0x7F, U'\u2302', '^', 0},
        {0x82, U'\u00E9', 'e', 0},   {0xB0, U'\u2591', '#', 'a'}, {0xB3, U'\u2502', '|', 'x'},
        {0xBA, U'\u2551', '|', 'x'}, {0xC4, U'\u2500', '-', 'q'}, {0xC9, U'\u2554', '+', 'l'},
        {0xCD, U'\u2550', '=', 'q'}, {0xD9, U'\u2518', '+', 'j'}, {0xDB, U'\u2588', '#', '0'},
        {0xE1, U'\u00DF', 'B', 0},   {0xF8, U'\u00B0', 'o', 'f'}, {0xFF, U'\u00A0', ' ', 0},
    };
    for (const Row& row : rows) {
        const Cp437Glyph& glyph = cp437_glyph(row.byte);
        EXPECT_EQ(glyph.unicode, row.unicode) << int(row.byte);
        EXPECT_EQ(glyph.ascii, row.ascii) << int(row.byte);
        EXPECT_EQ(glyph.acs, row.acs) << int(row.byte);
    }
}

TEST(Cp437, TypedCharactersFindTheirUpperHalfByte) {
    // The way back from character to byte needs distinct characters: of two bytes with the same
    // one, only one could be found.
    std::set<char32_t> seen;
    for (int byte = 0x80; byte < 256; ++byte) {
        char32_t unicode = cp437_glyph(static_cast<uint8_t>(byte)).unicode;
        EXPECT_TRUE(seen.insert(unicode).second) << "two bytes share " << byte;
        EXPECT_EQ(cp437_byte_for(unicode), byte);
    }
    // The glyphs of the lower half would be typed as control codes.
    EXPECT_FALSE(cp437_byte_for(U'\u263A'));
    // Plain ASCII finds nothing here either, as the search covers only bytes from 80h up.
    EXPECT_FALSE(cp437_byte_for(U'a'));
    EXPECT_FALSE(cp437_byte_for(U'\u4E2D'));
}

}  // namespace
