// PC attributes and the looks over them as a terminal of each depth shows
// them.
#include "platform/system/cell_looks.h"

#include <gtest/gtest.h>

namespace {

// Builds an expected look; whatever is not passed keeps the default of TerminalLook. A colour of
// -1 is the terminal's own.
TerminalLook colours(int foreground, int background, bool bold = false, bool blink = false) {
    TerminalLook look;
    look.foreground = foreground;
    look.background = background;
    look.bold = bold;
    look.blink = blink;
    return look;
}

// The attribute by itself: the two empty looks are that of the attribute and that of the cell, so
// only the PC's colours count.
TerminalLook pc(uint8_t attribute, ColourDepth depth) {
    return terminal_look(attribute, {}, {}, depth);
}

// Not the same as an empty colour: this one replaces the colour beneath with the terminal's own,
// while {} lets the colour beneath show through.
constexpr CellColour kDefault = CellColour::terminal_default();

// The two orders swap the bits of red and blue: PC 3, binary 011, becomes ANSI 6, binary 110,
// while 2, 5 and 7 stay as they are.
TEST(CellLooks, PcColourOrderBecomesAnsiOrder) {
    // PC: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey.
    const int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The colour is put in both halves of the attribute, 3 giving 33h. Up to 7 this sets neither
    // the bright bit nor the blink bit.
    for (int colour = 1; colour < 8; ++colour) {
        const TerminalLook look =
            pc(static_cast<uint8_t>(colour << 4 | colour), ColourDepth::sixteen);
        EXPECT_EQ(look.foreground, ansi_of_pc[colour]) << colour;
        EXPECT_EQ(look.background, ansi_of_pc[colour]) << colour;
    }
}

TEST(CellLooks, ThePcsColoursAtEveryDepth) {
    struct Row {
        uint8_t attribute;
        TerminalLook eight, sixteen, direct;
    };
    // In 1Fh the text is bright white and the background PC 1, which is ANSI 4. Eight colours show
    // the bright half as bold, sixteen as 7 + 8 = 15, direct colour as a full RGB value.
    // Backgrounds stay palette numbers even on a direct-colour terminal. In 8Bh bit 7 is blink and
    // not a bright background.
    const Row rows[] = {
        // text: bright white on blue; on a direct-colour terminal its
        // bright half in the VGA's red, green and blue.
        {0x1F, colours(7, 4, true), colours(15, 4), colours(0xFFFFFF, 4)},
        {0x4F, colours(7, 1, true), colours(15, 1), colours(0xFFFFFF, 1)},  // bar
        {0x20, colours(0, 2), colours(0, 2), colours(0, 2)},                // key bar
        {0x0B, colours(6, 0, true), colours(14, 0), colours(0x55FFFF, 0)},  // prompt
        {0x8B, colours(6, 0, true, true), colours(14, 0, false, true),
         colours(0x55FFFF, 0, false, true)},  // busy: blinking
        // Light grey on black is the terminal's own pair, as curses gives it.
        {0x07, colours(-1, -1), colours(-1, -1), colours(-1, -1)},
        {0x0F, colours(7, 0, true), colours(15, 0), colours(0xFFFFFF, 0)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pc(row.attribute, ColourDepth::eight), row.eight) << int(row.attribute);
        EXPECT_EQ(pc(row.attribute, ColourDepth::sixteen), row.sixteen) << int(row.attribute);
        // A terminal of 256 colours is held to the answers for sixteen, as its first sixteen are
        // the same.
        EXPECT_EQ(pc(row.attribute, ColourDepth::indexed_256), row.sixteen) << int(row.attribute);
        EXPECT_EQ(pc(row.attribute, ColourDepth::direct), row.direct) << int(row.attribute);
    }
}

TEST(CellLooks, MonochromeShowsWhatTheMonochromeAdapterShowed) {
    struct Row {
        uint8_t attribute;
        bool bold, blink, underline, reverse, invisible;
    };
    // Bit 3 gives bold and bit 7 blink. The other bits matter only in a few patterns: 70h is
    // reverse, 00h invisible, and 1 in the low three bits underlined. So 1Fh is plain bold, its
    // blue background lost.
    const Row rows[] = {
        {0x07, false, false, false, false, false}, {0x0F, true, false, false, false, false},
        {0x70, false, false, false, true, false},  {0x8F, true, true, false, false, false},
        {0x01, false, false, true, false, false},  {0x09, true, false, true, false, false},
        {0x00, false, false, false, false, true},  {0x1F, true, false, false, false, false},
        {0xF0, false, true, false, true, false},
    };
    for (const Row& row : rows) {
        const TerminalLook look = pc(row.attribute, ColourDepth::monochrome);
        EXPECT_EQ(look.bold, row.bold) << int(row.attribute);
        EXPECT_EQ(look.blink, row.blink) << int(row.attribute);
        EXPECT_EQ(look.underline, row.underline) << int(row.attribute);
        EXPECT_EQ(look.reverse, row.reverse) << int(row.attribute);
        EXPECT_EQ(look.invisible, row.invisible) << int(row.attribute);
        EXPECT_EQ(look.foreground, -1);
        EXPECT_EQ(look.background, -1);
    }
    const CellLook underlined{CellColour::indexed(1), {}, kLookUnderline};
    EXPECT_TRUE(terminal_look(0x07, {}, underlined, ColourDepth::monochrome).underline)
        << "a cell's looks of text, but none of its colours";
    EXPECT_EQ(terminal_look(0x07, {}, underlined, ColourDepth::monochrome).foreground, -1);
}

// A colour beyond the PC's at each depth: itself where the terminal has
// it, else the nearest that it has.
TEST(CellLooks, ColoursAtEachDepthOrTheNearest) {
    struct Row {
        const char* name;
        CellColour colour;
        int eight, sixteen, of_256, direct;
        bool bold_on_eight;
    };
    // 256-colour numbers from 16 on are a cube of six levels: orange is 16 + 36 * 5 + 6 * 2 = 208.
    // On a direct-colour terminal values below 8 are still palette numbers, so an RGB value of 1
    // would come out as a palette colour; it becomes 8, the nearest that is not one.
    const Row rows[] = {
        {"ansi red", CellColour::indexed(1), 1, 1, 1, 1, false},
        {"bright green", CellColour::indexed(10), 2, 10, 10, 0x55FF55, true},
        {"256: pure red", CellColour::indexed(196), 1, 1, 196, 0xFF0000, false},
        {"256: a grey", CellColour::indexed(244), 7, 7, 244, 0x808080, false},
        {"rgb orange", CellColour::rgb(255, 135, 0), 3, 3, 208, 0xFF8700, false},
        {"rgb near black", CellColour::rgb(0, 0, 1), 0, 0, 16, 8, false},
    };
    for (const Row& row : rows) {
        // Only the text colour is set, so the background still comes from attribute 07h.
        const CellLook look{row.colour, {}, 0};
        const TerminalLook eight = terminal_look(0x07, {}, look, ColourDepth::eight);
        EXPECT_EQ(eight.foreground, row.eight) << row.name;
        EXPECT_EQ(eight.bold, row.bold_on_eight) << row.name;
        EXPECT_EQ(terminal_look(0x07, {}, look, ColourDepth::sixteen).foreground, row.sixteen)
            << row.name;
        EXPECT_EQ(terminal_look(0x07, {}, look, ColourDepth::indexed_256).foreground, row.of_256)
            << row.name;
        EXPECT_EQ(terminal_look(0x07, {}, look, ColourDepth::direct).foreground, row.direct)
            << row.name;
    }
}

TEST(CellLooks, TheCellsLookLiesOverTheAttributesOverThePcColours) {
    const CellLook reverse{kDefault, kDefault, kLookReverse};
    // The attribute's look gives both colours as the terminal's own, so nothing of the white on
    // red of 4Fh is left.
    TerminalLook bar = terminal_look(0x4F, reverse, {}, ColourDepth::sixteen);
    EXPECT_EQ(bar, (TerminalLook{-1, -1, false, false, false, true, false}));

    // The cell's colour wins where it has one; its empty background leaves that of the attribute's
    // look. The flags of both add up, here bold and reverse.
    const CellLook yellow{CellColour::indexed(3), {}, kLookBold};
    bar = terminal_look(0x4F, reverse, yellow, ColourDepth::sixteen);
    EXPECT_EQ(bar, (TerminalLook{3, -1, true, false, false, true, false}))
        << "the line's yellow, on the terminal's background, in reverse video";

    // Reverse is toggled where bold is added: twice reversed is not reversed.
    const CellLook reversed_text{{}, {}, kLookReverse};
    EXPECT_FALSE(terminal_look(0x4F, reverse, reversed_text, ColourDepth::sixteen).reverse)
        << "reverse video over reverse video shows the text as it was";

    const CellLook dim{kDefault, kDefault, kLookDim};
    EXPECT_TRUE(terminal_look(0x17, dim, {}, ColourDepth::sixteen).dim) << "a line's number";
    EXPECT_TRUE(terminal_look(0x07, dim, {}, ColourDepth::monochrome).dim);

    // The text colour comes from 1Fh, bright white as 7 with bold. The cell's ANSI 4 is the same
    // blue as the attribute's PC 1.
    const CellLook blue_background{{}, CellColour::indexed(4), 0};
    EXPECT_EQ(terminal_look(0x1F, {}, blue_background, ColourDepth::eight), colours(7, 4, true))
        << "an attribute without a look of its own gives its PC colours";
}

}  // namespace
