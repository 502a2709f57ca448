// The moves in wrap mode, as the user makes them: the bar a line at a
// time whatever its rows, the window scrolled as little as shows the
// current line, pages that share a row, End's last screenful, a line taller
// than the screen walked screen by screen, the text a search found shown
// on its row, and the current line kept in view through a resize.
#include "viewer/commands/wrapped_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/colour_roles.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

constexpr int kLines = 60;
constexpr size_t kWidth = 80;

// Line n: "line NN", and 80 dots more for each of n % 3: one, two or
// three rows.
std::string model_line(int n) {
    const std::string number = std::to_string(n);
    // The padding keeps every number two digits wide and needs n below 100, as 2 - number.size()
    // would wrap round for three digits. Lines are 7, 87 or 167 characters long.
    return "line " + std::string(2 - number.size(), '0') + number +
           std::string(static_cast<size_t>(n % 3) * kWidth, '.');
}

// Rounds up: 87 characters give (87 + 79) / 80 = 2 rows, 167 give 3. Three lines in a row thus
// take 6 rows together, which the row sums in the tests rest on.
int rows_of(int n) {
    return static_cast<int>((model_line(n).size() + kWidth - 1) / kWidth);
}

// A place in the model: a line and one of its rows.
struct Place {
    int line;
    int row;
};

Place rows_after(Place place, int count) {
    for (; count > 0; --count) {
        if (place.row + 1 < rows_of(place.line)) {
            ++place.row;
        } else if (place.line < kLines) {
            place = {place.line + 1, 0};
        }
    }
    return place;
}

Place rows_before(Place place, int count) {
    for (; count > 0; --count) {
        if (place.row > 0) {
            --place.row;
        } else if (place.line > 1) {
            place = {place.line - 1, rows_of(place.line - 1) - 1};
        }
    }
    return place;
}

std::string model_document() {
    std::string text;
    for (int n = 1; n <= kLines; ++n)
        text += model_line(n) + "\n";
    return text;
}

BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

std::vector<BiosKey> times(int count, BiosKey key) {
    return std::vector<BiosKey>(static_cast<size_t>(count), key);
}

class WrappedMoves : public Modern<ProgramTest> {
  protected:
    void SetUp() override {
        Modern<ProgramTest>::SetUp();
        // reset_layers assigns the whole presentation, so wrapping has to be switched on after it
        // has run, and before the program loads its document.
        presentation.wrap_long_lines = true;
    }
    // The keys queue up behind those a test has already pushed into host, so a test can push its
    // first keys itself and pass the rest here.
    void view_with(const std::vector<BiosKey>& keys, const std::string& content) {
        host.push_keys(keys);
        run_korvane_until_keys_run_out({write_file("doc.txt", content)});
    }
    void view_model(const std::vector<BiosKey>& keys) { view_with(keys, model_document()); }

    // The windows the screen shows before the keys are read.
    struct Seen {
        int keys_read;
        Place top;
        int bar_line;
    };
    void expect_on_the_way(std::vector<Seen> windows) {
        // The windows are captured by value because the hook runs later, during the view call;
        // call this before it. An entry whose keys_read never comes up checks nothing.
        host.before_key = [windows](int keys_read) {
            for (const Seen& seen : windows) {
                if (seen.keys_read == keys_read) {
                    EXPECT_TRUE(window_shows(seen.top, seen.bar_line)) << "key " << keys_read;
                }
            }
        };
    }

    // The window shows the model from top on, the bar over bar_line's rows.
    static ::testing::AssertionResult window_shows(Place top, int bar_line) {
        Place place = top;
        // Row 0 is the status line and the last row the key bar, so 25 rows leave 23 for text. As
        // rows_after stays at the model's end, top needs a full screen of model rows from it on.
        for (int row = 1; row <= screen_rows() - 2; ++row, place = rows_after(place, 1)) {
            const std::string text =
                model_line(place.line).substr(static_cast<size_t>(place.row) * kWidth, kWidth);
            auto shown = text_row_is(row, text, place.line == bar_line ? kBar : kText);
            if (!shown) return shown << " (line " << place.line << " row " << place.row << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

// A line of digits taller than the screen, between two short ones.
std::string tall_document(const std::string& inside = "") {
    std::string line;
    for (int n = 0; line.size() < 100000; ++n)
        line += std::to_string(n % 10);
    // Replaces as many characters as it puts in, so the line keeps its 100,000 columns, 1,250 rows
    // of 80, and inside starts at column 50,000.
    line.replace(50000, inside.size(), inside);
    return "before\n" + line + "\nafter\n";
}

}  // namespace

TEST_F(WrappedMoves, DownMovesTheBarALineWhateverItsRows) {
    expect_on_the_way({{1, {1, 0}, 2}, {2, {1, 0}, 3}});
    view_model(times(3, down));
    EXPECT_TRUE(window_shows({1, 0}, 4));
    EXPECT_EQ(row_text(0, 0, 9), "L#4      ");
    EXPECT_EQ(view.cursor_row, 7) << "rows 1 and 2 line 1, 3 to 5 line 2, 6 line 3";
}

TEST_F(WrappedMoves, DownAtTheFootScrollsJustSoFarThatTheLineShowsWhole) {
    // Lines 1 to 11 fill the 23 rows; line 12 takes one more, line 13 two.
    expect_on_the_way({{10, {1, 0}, 11}, {11, {1, 1}, 12}});
    view_model(times(12, down));
    EXPECT_TRUE(window_shows({2, 1}, 13));
}

TEST_F(WrappedMoves, UpShowsALineStartingAboveTheScreenFromItsFirstRow) {
    host.push_keys(times(12, down));
    view_model(times(11, up));
    EXPECT_TRUE(window_shows({2, 0}, 2));
}

TEST_F(WrappedMoves, ACountedMoveShowsTheLineItReaches) {
    view_model({key_for('1'), key_for('1'), key_for('j')});
    EXPECT_TRUE(window_shows({1, 1}, 12));
}

TEST_F(WrappedMoves, PagesShareARowAndEndShowsTheLastScreenful) {
    // One less than the 23 text rows, for the row that two pages share.
    const int page = 22;
    const Place second{11, 2};  // the first page's last row
    const Place third = rows_after(second, page);
    expect_on_the_way({{1, second, second.line},
                       {2, third, third.line},
                       {3, second, second.line},
                       {4, {1, 0}, 1}});
    view_model({page_down, page_down, page_up, page_up, end});
    const Place last_screen = rows_before({kLines, 0}, page);
    EXPECT_TRUE(window_shows(last_screen, last_screen.line)) << "End";
}

TEST_F(WrappedMoves, PgDnAtTheEndMovesNothing) {
    view_with({page_down}, "a\nb\n" + std::string(200, 'c') + "\n");
    EXPECT_EQ(row_text(0, 0, 9), "L#1      ");
    // The three lines take 1 + 1 + 3 rows, so the end mark is on row 6, centred: (80 - 11) / 2 =
    // 34.
    EXPECT_EQ(row_text(6).substr(34, 11), "end-of-file");
}

TEST_F(WrappedMoves, ALineTallerThanTheScreenIsWalkedScreenByScreenBothWays) {
    std::vector<uint64_t> tops;
    host.before_key = [&](int) {
        if (view.cur_line == next_line(document.first_line)) tops.push_back(window_top().row);
    };
    // One Down enters the tall line, 56 take its top from 0 to 1227 (55 steps of 22 rows and one
    // of 17), and one leaves it; the Ups undo this.
    host.push_keys(times(58, down));
    view_with(times(58, up), tall_document());
    ASSERT_GT(tops.size(), 100u);
    EXPECT_EQ(tops.front(), 0u) << "Down into it shows its first row";
    bool down_the_line = true;
    for (size_t at = 1; at < tops.size(); ++at) {
        // The direction turns once and for good. A top that rose again afterwards would make the
        // unsigned difference below wrap to a huge step and fail the check.
        if (tops[at] < tops[at - 1]) down_the_line = false;
        const uint64_t step = down_the_line ? tops[at] - tops[at - 1] : tops[at - 1] - tops[at];
        EXPECT_LE(step, 22u) << "a row shared with the screen before, at " << at;
        if (down_the_line && tops[at] == tops[at - 1]) {
            EXPECT_EQ(tops[at], 1250u - 23u) << "the same top only at its last screenful";
        }
    }
    EXPECT_NE(std::find(tops.begin(), tops.end(), 1250u - 23u), tops.end()) << "its last rows";
    EXPECT_EQ(tops.back(), 0u) << "Up shows its first row again";
    EXPECT_EQ(view.cur_line, document.first_line) << "and then the line before";
}

TEST_F(WrappedMoves, TheTextFoundShowsFromItsRowInALineTallerThanTheScreen) {
    host.push_keys({f3, ctrl_end});
    host.type("needle");
    view_with({enter}, tall_document("needle"));
    EXPECT_EQ(window_top().row, 625u) << "the row of column 50,000";
    EXPECT_EQ(row_text(1, 0, 6), "needle");
    EXPECT_TRUE(row_has_attr(1, kFound, 0, 6));
    EXPECT_TRUE(row_has_attr(1, kBar, 6, 74));
    EXPECT_EQ(row_text(0, 0, 14), "L#2      C#0  ") << "no shift";
}

TEST_F(WrappedMoves, TheTextFoundInTheFirstRowsShowsItsLineFromItsStart) {
    host.push_keys({f3, ctrl_end});
    host.type("line 40");
    view_model({enter});
    EXPECT_EQ(window_top(), (RowPlace{line_by_number(40), 0}));
    EXPECT_TRUE(row_has_attr(1, kFound, 0, 7));
    EXPECT_TRUE(row_has_attr(2, kBar)) << "its second row";
}

TEST_F(WrappedMoves, AltLPutsTheLineOnTheFirstRowFromItsStart) {
    host.push_keys({page_down, alt_l});
    host.type("11");
    view_model({enter});
    EXPECT_TRUE(window_shows({11, 0}, 11)) << "not from the row the page had";
}

TEST_F(WrappedMoves, AResizeKeepsTheCurrentLineInView) {
    host.push_keys(times(10, down));
    host.push_resize({10, 80});
    view_model({});
    // Line 11's three rows end on the last of the 8 text rows.
    EXPECT_TRUE(window_shows(rows_before({11, 2}, 7), 11));
}

TEST_F(WrappedMoves, ANarrowerScreenWrapsTheLinesAgainAroundTheCurrentOne) {
    host.push_keys(times(10, down));
    host.push_resize({25, 40});
    // window_shows cuts the model into rows of 80, so this test asks rows_on_screen where the line
    // lies instead.
    view_model({});
    EXPECT_EQ(row_text(0, 0, 9), "L#11     ");
    const std::optional<RowsOnScreen> rows = rows_on_screen(view.cur_line);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->last - rows->first, 4) << "167 columns on rows of 40";
    EXPECT_GE(rows->first, 1);
    EXPECT_LE(rows->last, 23);
    EXPECT_EQ(row_text(static_cast<int>(rows->first), 0, 7), "line 11");
    EXPECT_TRUE(row_has_attr(static_cast<int>(rows->last), kBar, 0, 40));
}

TEST_F(WrappedMoves, TaggingCoversEveryRowOfTheLinesTagged) {
    view_model({alt_t, down, down, alt_t, down});
    for (int row = 1; row <= 6; ++row)
        EXPECT_TRUE(row_has_attr(row, palette.attr_tagged)) << "lines 1 to 3, row " << row;
    EXPECT_TRUE(row_has_attr(7, kBar)) << "line 4";
}

TEST_F(WrappedMoves, AClickOnAnyRowOfALinePutsTheBarOnIt) {
    host.push_mouse({MouseButton::left, true, 4, 30});  // line 2's second row
    view_model({});
    EXPECT_TRUE(window_shows({1, 0}, 2));
}

TEST_F(WrappedMoves, FollowingShowsTheLastScreenfulWithTheBarOnTheLastLine) {
    view_model({key_for('F')});
    EXPECT_TRUE(window_shows(rows_before({kLines, 0}, 22), kLines));
}

TEST_F(WrappedMoves, TheSidewaysShiftDoesNothing) {
    view_model({right, ctrl_right, key_for('$')});
    EXPECT_EQ(row_text(0, 0, 14), "L#1      C#0  ");
    EXPECT_TRUE(window_shows({1, 0}, 1));
}
