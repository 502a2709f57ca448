// The rows that lines take, as the user sees them: in wrap mode a line goes
// on over as many rows as its cells need, no glyph parted at the edge, and
// a line taller than the screen fills it; beside the text, the number
// column as wide as the largest line number.
#include "viewer/screens/line_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/viewer/colour_roles.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/navigation.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

// Three bytes of UTF-8 that take two columns, so after 79 cells it no longer fits a row of 80.
const std::string kWide = "\xE4\xB8\xAD";  // 中
// A man, a woman and a girl joined by ZWJ: one cluster of six columns.
const std::string kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
// The same three glyphs without the joiners, as the row's shown text gives them.
const std::string kFamilyShown = "\xF0\x9F\x91\xA8\xF0\x9F\x91\xA9\xF0\x9F\x91\xA7";

std::string as(size_t count) {
    return std::string(count, 'a');
}

// What a row shows, without the blanks at its end.
std::string shown_row(int row) {
    // A row of blanks alone comes out empty, which is what the case of an empty line expects.
    std::string shown = row_shown(row);
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

class LinesOnRows : public Modern<ViewerTest> {
  protected:
    // Both modes are set on each call, before the document is shown, so that its first painting
    // already follows them.
    void show(const std::string& text, bool wrapping, bool numbering = false) {
        view.wrapping = wrapping;
        view.numbering = numbering;
        show_document(text);
    }
};

// One line and the rows it should take on a screen of 80 columns. The rows are compared without
// their trailing blanks.
struct WrapCase {
    const char* name;
    std::string line;  // the second line, after "first\n"
    std::vector<std::string> rows;
    int tab_width = 8;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the
// struct's bytes.
void PrintTo(const WrapCase& given, std::ostream* out) {
    *out << given.name;
}

// A row breaks before a glyph that would pass column 80, not inside it. The cluster needs 75 + 6 =
// 81 columns and moves down whole, and so does the two-cell ^A after 79. The tab covers columns 79
// to 83, so its five blanks open the next row, with x after them. A line of exactly 80 cells opens
// no second row.
const WrapCase kWrapCases[] = {
    {"Empty", "", {""}},
    {"ExactlyTheWidth", as(80), {as(80)}},
    {"TheWidthAndOne", as(80) + "b", {as(80), "b"}},
    {"ThreeRows", as(170), {as(80), as(80), as(10)}},
    {"WideCharacterAtTheEdgeGoesOn", as(79) + kWide + "x", {as(79), kWide + "x"}},
    {"WideCharacterThatFits", as(78) + kWide + "x", {as(78) + kWide, "x"}},
    // Stops every 6 columns: the tab from column 79 reaches 84.
    {"TabAtTheEdgeGoesOnWhole", as(79) + "\tx", {as(79), "     x"}, 6},
    {"ClusterAtTheEdgeGoesOnWhole", as(75) + kFamily, {as(75), kFamilyShown}},
    {"StandInAtTheEdgeGoesOnWhole", as(79) + "\x01", {as(79), "^A"}},
    {"EscapeAfterTheLastCellTakesNoRow", as(80) + "\x1B[0m", {as(80)}},
};

class WrappedLines : public LinesOnRows, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrappedLines, TakeTheRowsTheirCellsNeed) {
    const WrapCase& given = GetParam();
    // The tab width has to be in place before the document is shown, as the rows depend on it.
    presentation.tab_width = given.tab_width;
    // "first" takes row 1 and the bar, so the line under test starts on row 2 in the plain text
    // colour.
    show("first\n" + given.line + "\nlast\n", true);
    int row = 2;
    for (const std::string& expected : given.rows) {
        EXPECT_EQ(shown_row(row), expected) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, kText)) << "row " << row;
        ++row;
    }
    // After the loop, row is the one past the expected rows. Finding "last" there proves that the
    // line took no row too many.
    EXPECT_EQ(shown_row(row), "last") << "the next line on the row after";
    // The count worked out by LineRows must agree with the rows seen on the screen.
    EXPECT_EQ(LineRows(next_line(document.first_line)).count(), given.rows.size());
}

INSTANTIATE_TEST_SUITE_P(Table, WrappedLines, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 200 cells take rows of 80, 80 and 40, so "second" stands on row 4. One line_down moves the bar
// past all three rows, since it steps by lines and not by rows.
TEST_F(LinesOnRows, TheBarCoversEveryRowOfTheCurrentLine) {
    show(as(200) + "\nsecond\n", true);
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(row_has_attr(row, kBar)) << "row " << row;
    EXPECT_TRUE(row_has_attr(4, kText));
    line_down();
    EXPECT_TRUE(row_has_attr(1, kText));
    EXPECT_TRUE(row_has_attr(3, kText));
    EXPECT_TRUE(row_has_attr(4, kBar));
}

// The escape takes no cell, so the 81st letter is the only one on row 3. It must still be bold,
// though the escape that made it so stands on the row above.
TEST_F(LinesOnRows, LooksGoOnOverTheRows) {
    show("first\n\x1B[1m" + as(81) + "\n", true);
    EXPECT_EQ(shown_row(3), "a");
    EXPECT_EQ(text_at(3, 0).look.looks, kLookBold);
}

TEST_F(LinesOnRows, ALineTallerThanTheScreenFillsItFromItsFirstRow) {
    std::string line;
    for (int n = 0; line.size() < 100000; ++n)
        line += std::to_string(n % 10);
    show(line + "\nafter\n", true);
    for (int row = 1; row <= 23; ++row) {
        // Row 1 starts at offset 0, row 2 at 80 and row 23 at 1760.
        EXPECT_EQ(row_text(row), line.substr(static_cast<size_t>(row - 1) * 80, 80));
        EXPECT_TRUE(row_has_attr(row, kBar)) << "row " << row;
    }
    const LineRows rows(document.first_line);
    // LineRows counts rows from 0: 100000 / 80 = 1250 rows, the last one starting at 1249 * 80 =
    // 99920. Offset 50000 is the start of row 625, as 625 * 80 = 50000.
    EXPECT_EQ(rows.count(), 1250u);
    EXPECT_EQ(rows.first(1249), 99920u);
    EXPECT_EQ(rows.row_holding(50000), 625u);
    // The line fills the screen by itself, so it is the bottom line as well as the first.
    EXPECT_EQ(view.bottom_line, document.first_line);
}

TEST_F(LinesOnRows, CutRowsShowALineARow) {
    show(as(200) + "\nsecond\n", false);
    EXPECT_EQ(shown_row(2), "second");
    EXPECT_EQ(LineRows(document.first_line).count(), 1u);
}

struct NumberCase {
    int lines;
    int width;  // of the number column, its blank included
};

class NumberColumn : public LinesOnRows, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberColumn, IsAsWideAsTheLargestNumber) {
    const NumberCase given = GetParam();
    show(numbered_lines(given.lines), false, true);
    const auto number = [&](int n) {
        const std::string digits = std::to_string(n);
        return std::string(static_cast<size_t>(given.width - 1) - digits.size(), ' ') + digits +
               " ";
    };
    EXPECT_EQ(number_column_width(), given.width);
    EXPECT_EQ(row_text(1, 0, given.width + 6), number(1) + "line 1");
    EXPECT_TRUE(row_has_attr(1, kBar)) << "under the bar, the bar's colour";
    // Row 2 is not the current line, so the number column has its own colour there, and the text
    // colour begins right after it.
    EXPECT_TRUE(row_has_attr(2, kNumber, 0, given.width)) << "dim on a text row";
    EXPECT_TRUE(row_has_attr(2, kText, given.width, 80 - given.width));
    to_bottom();
    paint_window();
    // Nine or ten lines end above the bottom of the 23 text rows; the longer documents have their
    // last line on row 23.
    const int last_row = std::min(given.lines, 23);
    EXPECT_EQ(shown_row(last_row), number(given.lines) + "line " + std::to_string(given.lines));
}

// Pairs on both sides of a step in digits: 9 and 10, 99999 and 100000. The width is the digits of
// the largest number plus one.
INSTANTIATE_TEST_SUITE_P(Table, NumberColumn,
                         ::testing::Values(NumberCase{9, 2}, NumberCase{10, 3},
                                           NumberCase{99999, 6}, NumberCase{100000, 7}),
                         [](const auto& info) { return std::to_string(info.param.lines); });

// Two lines need a number column of 2, which leaves 78 for the text: 100 letters split into 78 and
// 22. The second row keeps the column blank, so its text lines up with the first.
TEST_F(LinesOnRows, WrappedRowsHaveNoNumberAndTheTextItsWidth) {
    show(as(100) + "\nsecond\n", true, true);
    EXPECT_EQ(shown_row(1), "1 " + as(78));
    EXPECT_EQ(shown_row(2), "  " + as(22));
    EXPECT_EQ(shown_row(3), "2 second");
    EXPECT_TRUE(row_has_attr(2, kBar)) << "the bar covers the number column too";
    EXPECT_TRUE(row_has_attr(3, kNumber, 0, 2));
    // The row after the last line has the end-of-file colour over its whole width, with no number
    // column set apart.
    EXPECT_TRUE(row_has_attr(4, kEof));
}

}  // namespace
