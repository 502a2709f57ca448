// Frames, titles and footers, shadows, and the BIOS blanking and scrolling.
#include <cstring>
#include <string>

#include "screen/cells.h"
#include "screen/video_state.h"
#include "screen/windows.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Draws, clears and scrolls rectangles in the emulated video memory and reads characters and
// attributes back. Fill, frame and background have different attributes, and each test starts on
// dots in the background attribute, so a cell that was wrongly written or wrongly left alone shows
// up. The derived fixtures change the screen size, which decides whether a shadow has room.
constexpr uint16_t kFill = 0x1F;
constexpr uint16_t kFrame = 0x1E;
constexpr uint16_t kBackground = 0x4E;

class Windows : public ScreenTest {
  protected:
    void SetUp() override {
        // Must come first, because it runs the detection that sets the row count used in the next
        // line.
        ScreenTest::SetUp();
        // Only columns 0 to 79 are filled. On a wider screen the columns to the right keep the
        // attribute they had after the reset.
        fill_rect(0, 0, video_state.rows - 1, 79, '.', kBackground);
    }
};

TEST_F(Windows, FrameHasCornersEdgesSidesAndABlankInside) {
    win_frame(1, 0, 3, 79, kFill, kFrame);

    // The edges are code page 437 line characters. A full row of 80 is two corners and 78 edge
    // characters.
    EXPECT_EQ(row_text(1), "\xd5" + std::string(78, '\xcd') + "\xb8");
    EXPECT_EQ(row_text(2), "\xb3" + std::string(78, ' ') + "\xb3");
    EXPECT_EQ(row_text(3), "\xd4" + std::string(78, '\xcd') + "\xbe");
    EXPECT_TRUE(row_has_attr(1, kFrame));
    EXPECT_TRUE(row_has_attr(2, kFill, 1, 78));
    EXPECT_EQ(attr_at(2, 0), kFrame);
    EXPECT_EQ(attr_at(2, 79), kFrame);
    EXPECT_TRUE(row_has_attr(0, kBackground));
    EXPECT_TRUE(row_has_attr(4, kBackground));
}

TEST_F(Windows, TwoRowFrameHasNoSidesAndClearsNothing) {
    win_frame(5, 10, 6, 20, kFill, kFrame);

    // Reading 13 columns from column 9 takes in one cell on either side of the window: a dot, the
    // corner at 10, nine edge characters, the corner at 20 and another dot.
    EXPECT_EQ(row_text(5, 9, 13), ".\xd5" + std::string(9, '\xcd') + "\xb8.");
    EXPECT_EQ(row_text(6, 9, 13), ".\xd4" + std::string(9, '\xcd') + "\xbe.");
    EXPECT_EQ(row_text(7, 10, 11), std::string(11, '.'));
    EXPECT_FALSE(row_has_attr(5, kFill, 10, 11));
}

// With left and right next to each other there is no column between them, so neither edge
// characters nor a blank inside may appear. Column 12 shows that nothing spills to the right.
TEST_F(Windows, TwoColumnFrameHasCornersAndSidesOnly) {
    win_frame(5, 10, 8, 11, kFill, kFrame);

    EXPECT_EQ(row_text(5, 10, 2), "\xd5\xb8");
    EXPECT_EQ(row_text(6, 10, 2), "\xb3\xb3");
    EXPECT_EQ(row_text(7, 10, 2), "\xb3\xb3");
    EXPECT_EQ(row_text(8, 10, 2), "\xd4\xbe");
    EXPECT_EQ(row_text(5, 12, 1), ".");
}

// One label on a window border. With its two brackets it takes label_length + 2 columns and starts
// at left + (width - label_length - 2) / 2, rounded down. A label of 26 in 80 columns gives (80 -
// 28) / 2 = 26.
struct LabelCase {
    const char* name;
    int left;
    int right;
    int label_length;
    int bracket_col;  // -1: not drawn
};

// The limit is a length of width less three. In 20 columns, 17 characters and brackets take 19 and
// start on the left corner itself, while 18 would fill the whole edge and are left out. In the
// last row 11 - 4 leaves 7, split into 3 on the left and 4 on the right.
const LabelCase kLabelCases[] = {
    {"TitleOf26InFullWidth", 0, 79, 26, 26},
    {"FooterOf71InColumns0To78", 0, 78, 71, 3},
    {"WidthLessThreeStartsOnTheCorner", 10, 29, 17, 10},
    {"WidthLessTwoIsNotDrawn", 10, 29, 18, -1},
    {"WiderThanTheWindowIsNotDrawn", 10, 29, 40, -1},
    {"EmptyIsNotDrawn", 0, 79, 0, -1},
    {"OddRemainderPutsTheExtraEdgeRight", 0, 10, 2, 3},
};

class BorderLabels : public Windows, public ::testing::WithParamInterface<LabelCase> {
  protected:
    // Draws the window with the label as title or as footer, and checks the row.
    void expect_label_on(int row, bool as_title) {
        const LabelCase& given = GetParam();
        const std::string label(given.label_length, 'T');
        // The window spans rows 2 to 8, which are the rows the two tests pass in for title and
        // footer.
        win_open(2, given.left, 8, given.right, kFill, kFrame, WindowStyle::plain,
                 as_title ? label.c_str() : nullptr, as_title ? nullptr : label.c_str());

        const char edge = '\xcd';
        const int width = given.right - given.left + 1;
        // The expected row is built in the order edge, corners, label, because the longest label
        // that is drawn replaces the left corner.
        std::string expected(width, edge);
        expected.front() = as_title ? '\xd5' : '\xd4';
        expected.back() = as_title ? '\xb8' : '\xbe';
        if (given.bracket_col >= 0) {
            // The replaced stretch is exactly as long as the bracketed label, so the row keeps its
            // width.
            expected.replace(given.bracket_col - given.left, label.size() + 2, "[" + label + "]");
        }
        EXPECT_EQ(row_text(row, given.left, width), expected);
        EXPECT_TRUE(row_has_attr(row, kFrame, given.left, width));
    }
};

TEST_P(BorderLabels, TitleIsCentredOnTheTopEdge) {
    expect_label_on(2, true);
}

TEST_P(BorderLabels, FooterIsCentredOnTheBottomEdge) {
    expect_label_on(8, false);
}

INSTANTIATE_TEST_SUITE_P(, BorderLabels, ::testing::ValuesIn(kLabelCases), row_name<LabelCase>);

TEST_F(Windows, ShadowFallsOneRowDownAndOneColumnRight) {
    // The window covers rows 1 to 5 and columns 10 to 30. Moved by one each way, its shadow shows
    // in row 6, columns 11 to 31, and in column 31, rows 2 to 6.
    win_open(1, 10, 5, 30, kFill, kFrame, WindowStyle::shadowed, nullptr, nullptr);

    EXPECT_TRUE(row_has_attr(6, kShadowAttr, 11, 21));
    for (int row = 2; row <= 6; ++row)
        EXPECT_EQ(attr_at(row, 31), kShadowAttr) << "row " << row;
    EXPECT_EQ(attr_at(6, 10), kBackground) << "under the bottom-left corner";
    EXPECT_EQ(attr_at(1, 31), kBackground) << "right of the top-right corner";
    EXPECT_EQ(attr_at(7, 11), kBackground);
    EXPECT_EQ(attr_at(3, 32), kBackground);
    EXPECT_EQ(row_text(6, 11, 21), std::string(21, '.')) << "characters stay";
}

TEST_F(Windows, NoShadowAtAllWhenItWouldLeaveTheScreen) {
    // The first window ends on the last row, 24, and the second on the last column, 79. Each has
    // room on one side only, and even that side must stay without a shadow.
    win_open(16, 0, 24, 78, kFill, kFrame, WindowStyle::shadowed, nullptr, nullptr);
    win_open(2, 60, 8, 79, kFill, kFrame, WindowStyle::shadowed, nullptr, nullptr);

    for (int row = 17; row <= 24; ++row)
        EXPECT_EQ(attr_at(row, 79), kBackground) << "row " << row;
    EXPECT_TRUE(row_has_attr(9, kBackground, 60, 20));
}

class TallScreen : public Windows {
  protected:
    PcConfig config() const override {
        PcConfig config;
        config.rows_minus_one = 42;
        return config;
    }
};

TEST_F(TallScreen, TopicWindowHasAShadowOn43Rows) {
    // The window below is the one that got no shadow on 25 rows. The test makes sense only if the
    // screen is taller, so it stops here otherwise.
    ASSERT_EQ(video_state.rows, 43);
    win_open(16, 0, 24, 78, kFill, kFrame, WindowStyle::shadowed, nullptr, nullptr);

    EXPECT_TRUE(row_has_attr(25, kShadowAttr, 1, 79));
    for (int row = 17; row <= 25; ++row)
        EXPECT_EQ(attr_at(row, 79), kShadowAttr) << "row " << row;
}

class WideScreen : public Windows {
  protected:
    PcConfig config() const override { return {.rows_minus_one = 42, .cols = 132}; }
};

TEST_F(WideScreen, ShadowReachesTheLastColumnButNotPastIt) {
    win_open(30, 0, 42, 130, kFill, kFrame, WindowStyle::shadowed, nullptr, nullptr);
    // Column 131 was never filled with the background, so an untouched cell there holds 0x07.
    EXPECT_EQ(attr_at(31, 131), 0x07) << "the bottom row leaves no room for a shadow";

    win_open(1, 100, 5, 130, kFill, kFrame, WindowStyle::shadowed, nullptr, nullptr);
    // The window ends at column 130, which leaves just the last column free: the shadow runs from
    // 101 to 131, 31 columns.
    EXPECT_TRUE(row_has_attr(6, kShadowAttr, 101, 31));
    EXPECT_EQ(attr_at(2, 131), kShadowAttr);

    // Wipes out the shadow of the window before, which would otherwise still be in row 6 and fail
    // the check below.
    fill_rect(0, 0, 42, 131, 'x', 0x1F);
    win_open(1, 100, 5, 131, kFill, kFrame, WindowStyle::shadowed, nullptr, nullptr);
    EXPECT_EQ(attr_at(6, 101), 0x1F) << "a window on the last column has no shadow";
}

TEST_F(WideScreen, ClearScreenBlanksEveryColumn) {
    fill_rect(0, 0, 42, 131, 'x', 0x1F);
    clear_screen(0x07);
    for (int row : {0, 42}) {
        EXPECT_EQ(row_text(row, 0, 132), std::string(132, ' ')) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, 0x07, 0, 132)) << "row " << row;
    }
}

TEST_F(TallScreen, ClearScreenBlanksEveryRowAndHomesTheCursor) {
    // The cursor is moved away from the corner first, so that finding it at 0, 0 proves that
    // clear_screen moved it.
    cur_set(30, 30);
    clear_screen(0x07);

    for (int row = 0; row < 43; ++row) {
        EXPECT_EQ(row_text(row), std::string(80, ' ')) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, 0x07)) << "row " << row;
    }
    int row = -1;
    int col = -1;
    cur_get(&row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST_F(Windows, ClearRectBlanksItInTheAttributeAndAnEmptyOneNothing) {
    clear_rect(3, 5, 4, 9, 0x30);
    // Here the bottom lies above the top, and in the next call the right edge lies left of the
    // left one. Both rectangles are empty and must write nothing.
    clear_rect(10, 5, 9, 9, 0x30);
    clear_rect(10, 9, 12, 5, 0x30);

    EXPECT_EQ(row_text(3, 4, 7), ".     .");
    EXPECT_TRUE(row_has_attr(4, 0x30, 5, 5));
    for (int row = 9; row <= 12; ++row)
        EXPECT_TRUE(row_has_attr(row, kBackground)) << row;
}

TEST_F(Windows, ClearInsideKeepsTheBorder) {
    // The border is the outermost row and column on each side, so of rows 3 to 6 and columns 5 to
    // 9 only rows 4 and 5, columns 6 to 8, are blanked.
    clear_inside(3, 5, 6, 9, 0x30);

    EXPECT_EQ(row_text(3, 5, 5), ".....");
    EXPECT_EQ(row_text(4, 5, 5), ".   .");
    EXPECT_EQ(row_text(5, 5, 5), ".   .");
    EXPECT_EQ(row_text(6, 5, 5), ".....");
}

TEST_F(Windows, ScrollUpMovesTextRowsAndBlanksTheLast) {
    // Marks each row with its own letter, 'A' in row 0 to 'Y' in row 24, so that a moved row can
    // be recognised.
    for (int row = 0; row < 25; ++row)
        put_char(row, 0, 0x07, 'A' + row);

    // Rows 0 and 24 lie outside the area and must keep their letters. Inside, the 'B' of row 1 is
    // lost, row 1 gets 'C' and row 22 gets 'X'.
    scroll_up(1, 0, 23, 79, 0x1F, 1);

    EXPECT_EQ(char_at(0, 0), 'A');
    for (int row = 1; row <= 22; ++row)
        EXPECT_EQ(char_at(row, 0), 'A' + row + 1) << row;
    EXPECT_EQ(row_text(23), std::string(80, ' '));
    EXPECT_TRUE(row_has_attr(23, 0x1F));
    EXPECT_EQ(char_at(24, 0), 'A' + 24);
}

TEST_F(Windows, ScrollDownMovesTextRowsAndBlanksTheFirst) {
    for (int row = 0; row < 25; ++row)
        put_char(row, 0, 0x07, 'A' + row);

    // The opposite direction: row 2 gets the 'B' of row 1, row 23 gets 'W', and the 'X' that stood
    // there is lost.
    scroll_down(1, 0, 23, 79, 0x1F, 1);

    EXPECT_EQ(char_at(0, 0), 'A');
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    EXPECT_TRUE(row_has_attr(1, 0x1F));
    for (int row = 2; row <= 23; ++row)
        EXPECT_EQ(char_at(row, 0), 'A' + row - 1) << row;
    EXPECT_EQ(char_at(24, 0), 'A' + 24);
}

}  // namespace
