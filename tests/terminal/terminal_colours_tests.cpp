// The terminal's colour depth, and the colour pairs handed out as the
// screen needs them.
#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace {

// Covers the choice of colour depth from the terminal's numbers, and the table that gives each
// foreground and background combination a pair number until none is left.
TEST(TerminalColours, DepthFollowsColoursPairsAndRgb) {
    EXPECT_EQ(colour_depth_for(256, 65536, false), ColourDepth::indexed_256);
    EXPECT_EQ(colour_depth_for(256, 65536, true), ColourDepth::direct);
    EXPECT_EQ(colour_depth_for(1 << 24, 65536, false), ColourDepth::direct);
    EXPECT_EQ(colour_depth_for(16, 64, false), ColourDepth::sixteen);
    EXPECT_EQ(colour_depth_for(8, 64, false), ColourDepth::eight);
    // Eight colours with only 4 pairs count as monochrome, and so does the RGB flag without any
    // colours.
    EXPECT_EQ(colour_depth_for(8, 4, false), ColourDepth::monochrome);
    EXPECT_EQ(colour_depth_for(0, 0, true), ColourDepth::monochrome);
}

TEST(TerminalColours, PairsAreHandedOutOnceAndReused) {
    // Size 4 includes pair 0, so only numbers 1 to 3 can be handed out, and the fourth new
    // combination gets nothing.
    ColourPairs pairs(4);
    EXPECT_EQ(pairs.pair_for(-1, -1)->number, 0) << "the terminal's own colours";
    const auto red = pairs.pair_for(1, -1);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->number, 1);
    EXPECT_TRUE(red->fresh);
    EXPECT_EQ(pairs.pair_for(1, -1)->number, 1);
    EXPECT_FALSE(pairs.pair_for(1, -1)->fresh);
    EXPECT_EQ(pairs.pair_for(-1, 1)->number, 2) << "the same colour as a background is another";
    EXPECT_EQ(pairs.pair_for(0xFFFFFF, 4)->number, 3);
    EXPECT_FALSE(pairs.pair_for(2, 2)) << "every pair taken";

    pairs.clear();
    // Numbering starts again at 1, and the combination refused above now gets a pair.
    EXPECT_EQ(pairs.pair_for(2, 2)->number, 1);
    EXPECT_TRUE(pairs.pair_for(2, 2) && pairs.pair_for(-1, -1)->number == 0);
}

}  // namespace
