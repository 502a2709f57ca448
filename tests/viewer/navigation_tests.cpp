// Moving through a document as the user sees it: the rows after each kind
// of move, the page moves at the document's ends, sideways scrolling, block
// tagging in both directions, and the bytes that P and ALT-P print.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/navigation.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr uint8_t kText = 0x1F;
// A tagged line keeps this colour when it is the current one, so kBar does not show on it.
constexpr uint8_t kTagged = 0x70;
constexpr uint8_t kBar = 0x4F;

// Calls the commands directly, without the command loop. Tests therefore call repaint() themselves
// after moves that re-lay the window, while line_down, line_up and the sideways scrolls are also
// checked on what they paint on their own.
class Navigation : public ViewerTest {
  protected:
    // A document of numbered lines on its first screen.
    void open(int lines) {
        load_document(numbered_lines(lines));
        repaint();
    }
    // What the command loop repaints after a move that re-lays the window.
    void repaint() {
        paint_window();
        paint_status();
    }
    void press(void (*command)(), int times) {
        for (int n = 0; n < times; ++n)
            command();
    }
    void lay_window_at(int top, int bar_row) {
        view.top_line = line_by_number(top);
        view.cur_line = line_by_number(top + bar_row - 1);
        view.cursor_row = bar_row;
        repaint();
    }
};

std::string numbered_text(int number) {
    return "line " + std::to_string(number);
}

// Rows 1 on show lines first to last, then the end-of-file marker when the
// document ends above row 23; the bar is on bar_line (untagged document).
::testing::AssertionResult window_shows(int first, int last, int bar_line) {
    int row = 1;
    for (int number = first; number <= last; ++number, ++row) {
        auto shown = text_row_is(row, numbered_text(number), number == bar_line ? kBar : kText);
        if (!shown) return shown;
    }
    // row is now the one below the last line. The marker is looked for only if it fits there and
    // last ends the document: 5 lines give row 6, while 23 lines give row 24 and no check.
    if (row <= 23 && static_cast<uint32_t>(last) == document.line_total) {
        auto marker = text_row_is(row, eof_marker_text, 0x40);
        if (!marker) return marker;
    }
    if (!view.cur_line || line_no(view.cur_line) != static_cast<uint32_t>(bar_line)) {
        return ::testing::AssertionFailure() << "cur_line is not line " << bar_line;
    }
    if (view.cursor_row != bar_line - first + 1) {
        return ::testing::AssertionFailure() << "cursor_row is " << view.cursor_row;
    }
    return ::testing::AssertionSuccess();
}

std::string tagged_lines() {
    std::string tagged;
    // Walks the whole document, so tagged lines outside the window count too. A blank follows each
    // number, the last included.
    for (Line line = document.first_line; line; line = next_line(line)) {
        if (is_tagged(line)) tagged += std::to_string(line_no(line)) + " ";
    }
    return tagged;
}

}  // namespace

TEST_F(Navigation, DownMovesTheBarByAttributesOnly) {
    open(30);
    line_down();
    EXPECT_TRUE(window_shows(1, 23, 2));
    line_up();
    EXPECT_TRUE(window_shows(1, 23, 1));
}

TEST_F(Navigation, DownOnTheLastLineStays) {
    open(5);
    press(line_down, 6);
    EXPECT_TRUE(window_shows(1, 5, 5));

    free_document();
    // window_shows relies on line numbers from 1 and on line_total, so the second document must
    // not count on from the first.
    document.line_counter = document.line_total = 0;
    open(23);
    press(line_down, 30);
    EXPECT_TRUE(window_shows(1, 23, 23));
}

TEST_F(Navigation, DownOnLastRowScrollsTextRowsOnly) {
    open(40);
    const std::string status = row_text(0);
    const std::string key_bar = row_text(24);
    press(line_down, 23);
    EXPECT_TRUE(window_shows(2, 24, 24));
    EXPECT_EQ(line_no(view.bottom_line), 24u);
    EXPECT_EQ(line_no(view.top_line), 2u);
    EXPECT_EQ(row_text(0), status);
    EXPECT_EQ(row_text(24), key_bar);
}

TEST_F(Navigation, UpOnFirstRowScrollsBackOrStays) {
    open(40);
    line_up();
    EXPECT_TRUE(window_shows(1, 23, 1));
    lay_window_at(10, 1);
    line_up();
    EXPECT_TRUE(window_shows(9, 31, 9));
    EXPECT_EQ(line_no(view.top_line), 9u);
}

TEST_F(Navigation, PageDownSharesOneLineWithThePageBefore) {
    open(45);
    EXPECT_TRUE(page_down());
    repaint();
    EXPECT_TRUE(window_shows(23, 45, 23));
    EXPECT_FALSE(page_down()) << "the marker is on screen";
}

TEST_F(Navigation, PageUpGoesBack22LinesAtMost) {
    open(60);
    // 30 - 22 = 8 and 23 - 22 = 1; 10 - 22 would lie before the document, so the top stops at 1.
    // The bar starts on row 5 and must end on row 1.
    const struct {
        int top;
        int new_top;
    } cases[] = {{30, 8}, {10, 1}, {23, 1}};
    for (const auto& [top, new_top] : cases) {
        lay_window_at(top, 5);
        EXPECT_TRUE(page_up());
        repaint();
        EXPECT_TRUE(window_shows(new_top, new_top + 22, new_top)) << "from top " << top;
    }
}

TEST_F(Navigation, PageUpAtTheTopLeavesTheBar) {
    open(60);
    press(line_down, 4);
    EXPECT_FALSE(page_up());
    EXPECT_TRUE(window_shows(1, 23, 5));
}

TEST_F(Navigation, EndShowsTheLast23LinesWithTheBarOnTheFirst) {
    open(100);
    to_bottom();
    repaint();
    EXPECT_TRUE(window_shows(78, 100, 78));
    to_top();
    repaint();
    EXPECT_TRUE(window_shows(1, 23, 1));
}

TEST_F(Navigation, EndInShortDocumentStaysOnTheFirstLine) {
    open(10);
    press(line_down, 4);
    to_bottom();
    repaint();
    EXPECT_TRUE(window_shows(1, 10, 1));
}

// The page moves at the document's end, where bottom_line lags behind a
// visible last line after a one-line scroll.
TEST_F(Navigation, PageMovesAtTheEndOfThirtyLines) {
    open(30);
    ASSERT_TRUE(page_down());
    repaint();
    EXPECT_TRUE(window_shows(23, 30, 23));
    EXPECT_TRUE(text_row_is(9, eof_marker_text, 0x40));

    line_up();
    EXPECT_TRUE(window_shows(22, 30, 22));
    EXPECT_TRUE(text_row_is(10, eof_marker_text, 0x40));
    EXPECT_EQ(line_no(view.bottom_line), 29u);

    // The next page starts at bottom_line, so its first line is 29 and not 30.
    ASSERT_TRUE(page_down());
    repaint();
    EXPECT_TRUE(window_shows(29, 30, 29));
}

TEST_F(Navigation, RightAndLeftShiftByFiveColumns) {
    load_document("0123456789012345678901234567890123456789\n");
    repaint();
    // Five steps of five make 25, so the row begins with the text's column 25, a 5. The six steps
    // back are one more than needed, and the shift stops at 0.
    press(scroll_right, 5);
    EXPECT_EQ(view.h_offset, 25);
    EXPECT_EQ(row_text(0, 11, 3), "25 ");
    EXPECT_TRUE(text_row_is(1, "567890123456789", kBar));

    press(scroll_left, 6);
    EXPECT_EQ(view.h_offset, 0);
    EXPECT_EQ(row_text(0, 11, 3), "0  ");
    EXPECT_TRUE(text_row_is(1, "0123456789012345678901234567890123456789", kBar));
}

TEST_F(Navigation, RightStopsAtTheLargestOffset) {
    open(3);
    view.h_offset = 32760;
    press(scroll_right, 3);
    EXPECT_EQ(view.h_offset, 32765);
    EXPECT_EQ(row_text(0, 11, 5), "32765");
    EXPECT_TRUE(text_row_is(1, "", kBar));
}

TEST_F(Navigation, TaggingDownThenBackUntagsTheLinesLeft) {
    open(40);
    lay_window_at(1, 10);
    toggle_tag();
    press(line_down, 3);
    EXPECT_EQ(tagged_lines(), "10 11 12 13 ");
    press(line_up, 2);
    EXPECT_EQ(tagged_lines(), "10 11 ");
    EXPECT_EQ(line_no(view.cur_line), 11u);
    repaint();
    EXPECT_TRUE(text_row_is(10, numbered_text(10), kTagged));
    EXPECT_TRUE(text_row_is(11, numbered_text(11), kTagged));
    EXPECT_TRUE(text_row_is(12, numbered_text(12), kText));
}

TEST_F(Navigation, TaggingUpTagsTowardsTheTop) {
    open(40);
    lay_window_at(1, 10);
    toggle_tag();
    press(line_up, 2);
    EXPECT_EQ(tagged_lines(), "8 9 10 ");
    press(line_down, 3);
    EXPECT_EQ(tagged_lines(), "10 11 ");
}

TEST_F(Navigation, TaggingAcrossScrollsAndAtTheEnds) {
    open(30);
    lay_window_at(5, 23);
    toggle_tag();
    press(line_down, 5);
    EXPECT_EQ(tagged_lines(), "27 28 29 30 ");
    EXPECT_TRUE(text_row_is(23, numbered_text(30), kTagged));
    to_top();
    toggle_tag();
    press(line_up, 2);
    EXPECT_EQ(tagged_lines(), "1 ") << "a move that finds no line keeps the line tagged";
}

TEST_F(Navigation, TaggingComparesLineNumbersPast65535) {
    load_document(numbered_lines(70000));
    view.cur_line = view.top_line = line_by_number(65540);
    paint_window();
    view.cursor_row = 1;
    toggle_tag();
    press(line_down, 2);
    press(line_up, 3);
    EXPECT_EQ(tagged_lines(), "65539 65540 ");
}

TEST_F(Navigation, TaggedLinesKeepTheirColourUnderTheBar) {
    open(5);
    toggle_tag();
    line_down();
    EXPECT_TRUE(text_row_is(1, numbered_text(1), kTagged));
    EXPECT_TRUE(text_row_is(2, numbered_text(2), kTagged)) << "the current line, tagged";
    EXPECT_TRUE(text_row_is(3, numbered_text(3), kText));
}

TEST_F(Navigation, TagToggledTwiceLeavesOneLineAndEndsTagging) {
    open(10);
    toggle_tag();
    toggle_tag();
    EXPECT_FALSE(view.tag_mode);
    EXPECT_EQ(tagged_lines(), "1 ");
    press(line_down, 2);
    toggle_tag();
    EXPECT_EQ(tagged_lines(), "3 ") << "a new block clears the old one";
    untag_lines();
    EXPECT_EQ(tagged_lines(), "");
    EXPECT_FALSE(view.tag_mode);
}

TEST_F(Navigation, PageMovesEndTaggingEvenWhenNothingMoves) {
    open(10);
    // page_down and page_up return a result, which the lambdas drop. The plus turns each lambda
    // into a plain function pointer, so that the list has one element type together with to_top
    // and to_bottom.
    for (auto move : {+[] { page_down(); }, +[] { page_up(); }, to_top, to_bottom}) {
        toggle_tag();
        ASSERT_TRUE(view.tag_mode);
        move();
        EXPECT_FALSE(view.tag_mode);
    }
}

TEST_F(Navigation, EveryCommandOnEmptyDocumentDoesNothing) {
    load_document("");
    repaint();
    const std::function<void()> commands[] = {
        line_down,  line_up,     [] { page_down(); }, [] { page_up(); }, to_top,    to_bottom,
        toggle_tag, untag_lines, scroll_right,        scroll_left,       print_all, print_tagged};
    for (const auto& command : commands) {
        command();
        repaint();
        EXPECT_FALSE(view.cur_line);
        EXPECT_EQ(view.cursor_row, 1);
        EXPECT_TRUE(text_row_is(1, eof_marker_text, 0x40));
    }
    EXPECT_FALSE(view.tag_mode);
    // With no line to print, neither print command sends even a form feed.
    EXPECT_EQ(host.printer(), "");
}

TEST_F(Navigation, PrintAllSendsFormFeedThenEachLineWithLineFeedAndReturn) {
    load_document("one\n\n  three\t\n");
    print_all();
    // The empty line still sends its line feed and return, and the leading blanks and the tab go
    // out as they stand.
    EXPECT_EQ(host.printer(),
              "\x0C"
              "one\n\r\n\r  three\t\n\r");
}

TEST_F(Navigation, PrintTaggedSendsOnlyTaggedLinesInOrder) {
    load_document(numbered_lines(5));
    print_tagged();
    EXPECT_EQ(host.printer(), "") << "no tag, no byte";

    // Tagged in the order 4, 2 but printed as 2, 4: the output follows the document.
    set_tagged(line_by_number(4), true);
    set_tagged(line_by_number(2), true);
    print_tagged();
    EXPECT_EQ(host.printer(),
              "\x0C"
              "line 2\n\rline 4\n\r");
}

TEST_F(Navigation, ModernPrintingSendsTheLinesOwnBytesWithoutTheirEscapes) {
    presentation = kModernPresentation;
    load_document(
        "caf\xC3\xA9 \xE4\xB8\xAD\tx\n"
        "\x1B[33mcommit\x1B[m N\bNA\bA _\bu\n"
        "\x1B[2Jkept\n");
    print_all();
    EXPECT_EQ(host.printer(),
              "caf\xC3\xA9 \xE4\xB8\xAD\tx\n"
              "commit NA u\n"
              "kept\n")
        << "UTF-8 stays UTF-8, a tab stays a tab, an escape that shows as nothing goes";
}

TEST_F(Navigation, ModernPrintingEndsEachLineWithLineFeedAloneAndNoFormFeed) {
    presentation = kModernPresentation;
    load_document(numbered_lines(3));
    set_tagged(line_by_number(2), true);
    print_tagged();
    EXPECT_EQ(host.printer(), "line 2\n");
    print_all();
    EXPECT_EQ(host.printer(), "line 2\nline 1\nline 2\nline 3\n");
}

TEST_F(Navigation, PrintingLeavesScreenAndCurrentLine) {
    open(30);
    lay_window_at(1, 3);
    const std::string row = row_text(3);
    print_all();
    EXPECT_EQ(line_no(view.cur_line), 3u);
    EXPECT_EQ(row_text(3), row);
    EXPECT_EQ(attr_at(3, 0), kBar);
}
