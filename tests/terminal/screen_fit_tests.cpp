// How the PC's screen fits terminals of other sizes, and the display that
// follows a terminal's size.
#include "platform/terminal/screen_fit.h"

#include <gtest/gtest.h>

namespace {

// Exactly 25x80 is already large enough; a notice_row of -1 means no notice.
TEST(ScreenFit, LargeEnoughTerminalShowsAllWithoutNotice) {
    for (auto [rows, columns] : {std::pair{25, 80}, {30, 100}, {25, 200}}) {
        ScreenFit fit = fit_screen(rows, columns, 25, 80);
        EXPECT_EQ(fit.shown_rows, 25);
        EXPECT_EQ(fit.shown_columns, 80);
        EXPECT_EQ(fit.notice_row, -1);
    }
}

// Rows count from 0, so the notice takes row 19 of 20 from the picture. Its text gives columns
// first, fit_screen's arguments rows first.
TEST(ScreenFit, SmallTerminalShowsWhatFitsAndTheNoticeOnItsLastRow) {
    ScreenFit fit = fit_screen(20, 60, 25, 80);
    EXPECT_EQ(fit.shown_rows, 19);
    EXPECT_EQ(fit.shown_columns, 60);
    EXPECT_EQ(fit.notice_row, 19);
    EXPECT_EQ(fit.notice, "Korvane needs a terminal of 80x25 (this one is 60x20)");
}

// Rows 25 to 29 lie free below the picture, so the notice on row 29 costs none.
TEST(ScreenFit, NarrowButTallTerminalKeepsEveryRow) {
    ScreenFit fit = fit_screen(30, 70, 25, 80);
    EXPECT_EQ(fit.shown_rows, 25);
    EXPECT_EQ(fit.shown_columns, 70);
    EXPECT_EQ(fit.notice_row, 29);
}

// The widths lie around the lengths of the two wordings, 19 and 53 characters; at 0 columns the
// notice must be empty.
TEST(ScreenFit, NoticeNeverWiderThanTheTerminal) {
    for (int columns : {0, 1, 10, 19, 20, 40, 53, 79}) {
        ScreenFit fit = fit_screen(25, columns, 25, 80);
        EXPECT_LE(static_cast<int>(fit.notice.size()), columns) << columns;
        EXPECT_EQ(fit.shown_columns, columns);
    }
    EXPECT_EQ(fit_screen(10, 30, 25, 80).notice, "Korvane needs 80x25");
}

// The notice goes before the picture: its one row leaves 0 for the cells. With no rows there is
// nowhere to put it, hence -1.
TEST(ScreenFit, TerminalOfOneRowShowsOnlyTheNotice) {
    ScreenFit fit = fit_screen(1, 80, 25, 80);
    EXPECT_EQ(fit.shown_rows, 0);
    EXPECT_EQ(fit.notice_row, 0);
    EXPECT_EQ(fit_screen(0, 0, 25, 80).notice_row, -1);
}

// Each dimension is limited on its own: 30x70 keeps its 30 rows while its columns rise to 80.
TEST(DisplayForTerminal, IsTheTerminalsSizeWithinTheSmallestAndTheLargest) {
    constexpr DisplaySize kSmallest{20, 80};
    EXPECT_EQ(display_for_terminal(43, 132, kSmallest), (DisplaySize{43, 132}));
    EXPECT_EQ(display_for_terminal(24, 80, kSmallest), (DisplaySize{24, 80}));
    EXPECT_EQ(display_for_terminal(10, 60, kSmallest), (DisplaySize{20, 80}));
    EXPECT_EQ(display_for_terminal(30, 70, kSmallest), (DisplaySize{30, 80}));
    EXPECT_EQ(display_for_terminal(400, 1000, kSmallest), (DisplaySize{255, 255}));
}

}  // namespace
