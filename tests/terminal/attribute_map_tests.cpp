// PC attributes as terminal looks, and the colour pairs that show them.
#include "platform/terminal/attribute_map.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds an expected look for the colour tests. Underline, reverse and invisible are not set here
// and keep the values CellLook starts with.
CellLook colours(int foreground, int background, bool bold = false, bool blink = false) {
    CellLook look;
    look.foreground = foreground;
    look.background = background;
    look.bold = bold;
    look.blink = blink;
    return look;
}

TEST(AttributeMap, PcColourOrderBecomesAnsiOrder) {
    // PC: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey.
    const int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The same colour goes into both halves of the attribute, so pc 4 gives 44h and must come out
    // as ANSI 1 twice. Stopping at 7 keeps bit 3 (bright) and bit 7 (blink) clear. The two orders
    // swap the bits for red and blue, so 0, 2, 5 and 7 stay as they are.
    for (int pc = 0; pc < 8; ++pc) {
        CellLook look = cell_look(static_cast<uint8_t>(pc << 4 | pc), ColourDepth::sixteen);
        EXPECT_EQ(look.foreground, ansi_of_pc[pc]) << pc;
        EXPECT_EQ(look.background, ansi_of_pc[pc]) << pc;
    }
}

// With sixteen colours the bright bit adds 8 to the foreground, and with eight it turns into bold.
// For 0Bh the low bits are 3, ANSI 6, so the looks are 14 and 6 with bold. Bit 7 means blink at
// both depths, not a bright background.
TEST(AttributeMap, TheViewersColoursOnSixteenAndEightColours) {
    struct Row {
        uint8_t attribute;
        CellLook sixteen;
        CellLook eight;
    };
    const Row rows[] = {
        {0x1F, colours(15, 4), colours(7, 4, true)},  // text: bright white on blue
        {0x4F, colours(15, 1), colours(7, 1, true)},  // bar: bright white on red
        {0x20, colours(0, 2), colours(0, 2)},         // key bar: black on green
        {0x0B, colours(14, 0), colours(6, 0, true)},  // prompt: bright cyan
        {0x8B, colours(14, 0, false, true), colours(6, 0, true, true)},  // busy: blinking
        {0x07, colours(7, 0), colours(7, 0)},
    };
    // The attribute is cast to int for the failure message because a uint8_t would print as a
    // character.
    for (const Row& row : rows) {
        EXPECT_EQ(cell_look(row.attribute, ColourDepth::sixteen), row.sixteen)
            << int(row.attribute);
        EXPECT_EQ(cell_look(row.attribute, ColourDepth::eight), row.eight) << int(row.attribute);
    }
}

TEST(AttributeMap, MonochromeShowsWhatTheMonochromeAdapterShowed) {
    struct Row {
        uint8_t attribute;
        bool bold, blink, underline, reverse, invisible;
    };
    // Colour is lost here except for a few special values: 01h and 09h underline, 70h and F0h
    // reverse, 00h hides. 1Fh, white on blue, is just bold.
    const Row rows[] = {
        {0x07, false, false, false, false, false}, {0x0F, true, false, false, false, false},
        {0x70, false, false, false, true, false},  {0x8F, true, true, false, false, false},
        {0x01, false, false, true, false, false},  {0x09, true, false, true, false, false},
        {0x00, false, false, false, false, true},  {0x1F, true, false, false, false, false},
        {0xF0, false, true, false, true, false},
    };
    for (const Row& row : rows) {
        CellLook look = cell_look(row.attribute, ColourDepth::monochrome);
        EXPECT_EQ(look.bold, row.bold) << int(row.attribute);
        EXPECT_EQ(look.blink, row.blink) << int(row.attribute);
        EXPECT_EQ(look.underline, row.underline) << int(row.attribute);
        EXPECT_EQ(look.reverse, row.reverse) << int(row.attribute);
        EXPECT_EQ(look.invisible, row.invisible) << int(row.attribute);
        // Monochrome has no colour pairs to choose from, so each of these looks must stay on pair
        // 0.
        EXPECT_EQ(colour_pair_number(look, ColourDepth::monochrome), 0);
    }
}

TEST(AttributeMap, EveryColourCombinationHasAPairOfItsOwnWithinRange) {
    for (ColourDepth depth : {ColourDepth::eight, ColourDepth::sixteen}) {
        std::set<int> pairs;
        int foregrounds = depth == ColourDepth::sixteen ? 16 : 8;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < foregrounds; ++foreground) {
                int pair = colour_pair_number(colours(foreground, background), depth);
                EXPECT_GE(pair, 0);
                EXPECT_LT(pair, colour_pairs_needed(depth));
                pairs.insert(pair);
            }
        }
        // The set drops duplicates, so 128 or 64 entries mean that no two combinations share a
        // pair.
        EXPECT_EQ(static_cast<int>(pairs.size()), foregrounds * 8);
        // Pair 0, the terminal's white on black, is attribute 07h.
        EXPECT_EQ(colour_pair_number(cell_look(0x07, depth), depth), 0);
    }
}

// A depth needs enough pairs as well as enough colours: 16 by 8 is 128 pairs, and 8 by 8 is 64.
// With 16 colours but 64 pairs the choice falls back to eight, and 8 colours with 32 pairs fall
// back to monochrome.
TEST(AttributeMap, ColourDepthFollowsColoursAndPairs) {
    EXPECT_EQ(colour_depth_for(256, 65536), ColourDepth::sixteen);
    EXPECT_EQ(colour_depth_for(16, 128), ColourDepth::sixteen);
    EXPECT_EQ(colour_depth_for(16, 64), ColourDepth::eight);
    EXPECT_EQ(colour_depth_for(8, 64), ColourDepth::eight);
    EXPECT_EQ(colour_depth_for(8, 32), ColourDepth::monochrome);
    EXPECT_EQ(colour_depth_for(0, 0), ColourDepth::monochrome);
}

}  // namespace
