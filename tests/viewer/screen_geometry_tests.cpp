// The viewer's screens at the sizes of today's terminals, from the smallest,
// 40x10, to 200x60, the PC's own 80x25 among them: where the status line, the text rows, the key
// bar, the index window, the prompts, the help window and the splash screen stand, the moves at the
// window's edges and its pages, and the screen laid out again when the terminal is resized, also
// with a pop-up open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "screen/cells.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kText = 0x1F;
constexpr uint8_t kBar = 0x4F;
constexpr uint8_t kStatus = 0x20;
constexpr uint8_t kFound = 0x6E;
constexpr uint8_t kIndexText = 0x70;
constexpr uint8_t kTopLeft = 0xD5;
constexpr uint8_t kTopRight = 0xB8;
constexpr uint8_t kBottomLeft = 0xD4;
constexpr uint8_t kBottomRight = 0xBE;
constexpr uint8_t kVertical = 0xB3;
constexpr uint8_t kShade = 0xB0;
constexpr int kLines = 300;

// One screen size and what is expected on it. rows and cols go into the display's configuration;
// the other fields are expected results written out by hand, so a deliberate change of layout has
// to be entered here too.
struct Geometry {
    const char* name;
    int rows;
    int cols;
    // What the screens of this size look like.
    int index_top;
    // The frame takes one row above the list and one below it, and the lower one is the screen's
    // last row: index_top + index_list_rows + 1 is rows - 1. At 80x25 that is 16 + 7 + 1 = 24.
    int index_list_rows;
    // In the table this is (rows - 5) / 2 rounded down, but at least 4, which keeps the title
    // below the prompt at the top: 25 rows give 10, while 12 rows would give 3 and so have 4.
    int splash_title_row;
    // Half the width less 10, for a title of 19 characters: column 30 of 80, column 56 of 132.
    int splash_title_col;
    // The key bar's words: shortened and fewer on a narrow screen, more on
    // a wide one.
    const char* key_bar;
    // The status line's labels, up to the name.
    const char* status_labels;
};

constexpr char kPcKeyBar[] = "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX";
// These words take 98 columns. ALT-W=WRAP with its space needs 11 more, so it first appears in the
// 120-column bar.
constexpr char kKeyBarOf100[] =
    "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX ALT-L=GOTO-LINE "
    "SHIFT-F3=FIND-BACK";
constexpr char kWideKeyBar[] =
    "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX ALT-L=GOTO-LINE "
    "SHIFT-F3=FIND-BACK ALT-W=WRAP";
// Fixed columns: the line number's label at 0, the column counter's at 9, the record count at 15,
// FILE= at 25. The 40-column entry in the table ends before FILE=.
constexpr char kLabels[] = "L#1      C#0   #REC=300  FILE=";

// The narrow bars are shortened to fit: with F4=FIND-AGAIN the 60-column bar would take 63 columns
// instead of 58, and F10=SHELL would bring the 40-column bar from 32 to 42.
const Geometry kGeometries[] = {
    {"40x10", 10, 40, 1, 7, 4, 10, "F1=HELP F2=FILE F3=FIND F4=AGAIN", "L#1      C#0   #REC=300  "},
    {"60x15", 15, 60, 6, 7, 5, 20, "F1=HELP F2=NEW-FILE F3=FIND F4=AGAIN F10=SHELL ALT-I=INDEX",
     kLabels},
    {"80x24", 24, 80, 15, 7, 9, 30, kPcKeyBar, kLabels},
    {"80x25", 25, 80, 16, 7, 10, 30, kPcKeyBar, kLabels},
    {"100x30", 30, 100, 20, 8, 12, 40, kKeyBarOf100, kLabels},
    {"120x12", 12, 120, 3, 7, 4, 50, kWideKeyBar, kLabels},
    {"132x43", 43, 132, 28, 13, 19, 56, kWideKeyBar, kLabels},
    {"200x60", 60, 200, 39, 19, 27, 90, kWideKeyBar, kLabels},
};

// The modern presentation on a display of the geometry's size.
class ScreenGeometry : public Modern<ProgramTest>, public ::testing::WithParamInterface<Geometry> {
  protected:
    // The configuration holds the number of the last row, as the BIOS does, so 25 rows are given
    // as 24. It reads GetParam(), so the size is the one of the running test instance.
    PcConfig config() const override {
        return {.rows_minus_one = static_cast<uint8_t>(GetParam().rows - 1),
                .cols = static_cast<uint16_t>(GetParam().cols)};
    }

    int rows() const { return GetParam().rows; }
    int cols() const { return GetParam().cols; }
    // Row 0 is the status line and the last row the key bar, so the text has rows 1 to rows() - 2.
    // As the text starts at row 1, this is also the number of text rows: 23 on a screen of 25.
    int last_text() const { return rows() - 2; }

    // Runs the program on a document of numbered lines with these keys,
    // until the keys run out.
    void view_with(const std::vector<BiosKey>& keys, const std::string& content) {
        // The keys join the end of the host's queue, behind anything a test has pushed or typed
        // before. The whole script, and any before_key hook, must therefore be in place before
        // this call, which returns with the screen as the last key left it.
        for (BiosKey key : keys)
            host.push_key(key);
        run_korvane_until_keys_run_out({write_file("doc.txt", content)});
    }
    void view_with(const std::vector<BiosKey>& keys) { view_with(keys, numbered_lines(kLines)); }

    // The window shows the lines from first on, the bar on bar_line.
    ::testing::AssertionResult window_shows(int first, int bar_line) const {
        // Row 1 shows line first, so row r shows line first + r - 1. The first row that differs
        // ends the check, and its own failure is passed on.
        for (int row = 1; row <= last_text(); ++row) {
            const int line = first + row - 1;
            auto shown =
                text_row_is(row, "line " + std::to_string(line), line == bar_line ? kBar : kText);
            if (!shown) return shown;
        }
        return ::testing::AssertionSuccess();
    }
};

std::vector<BiosKey> times(int count, BiosKey key) {
    return std::vector<BiosKey>(static_cast<size_t>(count), key);
}

}  // namespace

// With no keys the run stops at the first read, so this is the screen as the program first paints
// it.
TEST_P(ScreenGeometry, StatusLineTextRowsAndKeyBarFillTheScreen) {
    view_with({});
    const std::string labels = GetParam().status_labels;
    EXPECT_EQ(row_text(0, 0, static_cast<int>(labels.size())), labels);
    // The name is searched for behind the labels rather than at a fixed column, since the given
    // path may put a directory before it.
    EXPECT_NE(row_text(0).find("doc.txt", labels.size()), std::string::npos) << "the name follows";
    EXPECT_TRUE(row_has_attr(0, kStatus, 0, cols()));
    EXPECT_TRUE(window_shows(1, 1));
    EXPECT_EQ(row_text(rows() - 1), fitted(GetParam().key_bar, static_cast<size_t>(cols())));
    EXPECT_TRUE(row_has_attr(rows() - 1, kStatus, 0, cols()));
}

TEST_P(ScreenGeometry, DownScrollsAtTheLastTextRowOnly) {
    std::vector<BiosKey> keys = times(last_text() - 1, down);
    host.before_key = [&](int keys_read) {
        // The hook runs before a key is read and gets the number of keys read so far, so here the
        // screen shows the work of the first last_text() - 1 keys, before the extra one pushed
        // below.
        if (keys_read == last_text() - 1) {
            EXPECT_TRUE(window_shows(1, last_text()));
        }
    };
    keys.push_back(down);
    view_with(keys);
    EXPECT_TRUE(window_shows(2, last_text() + 1));
    EXPECT_EQ(row_text(0, 0, 8), "L#" + fitted(std::to_string(last_text() + 1), 6));
}

TEST_P(ScreenGeometry, PagesShareALineAndEndShowsTheLastTextRowsOfLines) {
    const int page = last_text() - 1;
    host.before_key = [&](int keys_read) {
        if (keys_read == 2) {
            EXPECT_TRUE(window_shows(1 + 2 * page, 1 + 2 * page)) << "PgDn twice";
        }
        if (keys_read == 3) {
            EXPECT_TRUE(window_shows(1 + page, 1 + page)) << "then PgUp";
        }
    };
    view_with({page_down, page_down, page_up, end});
    EXPECT_TRUE(window_shows(kLines - last_text() + 1, kLines - last_text() + 1)) << "End";
}

TEST_P(ScreenGeometry, IndexWindowStandsOnTheBottomRowsAsWideAsTheScreen) {
    auto topic = [](int n) {
        // The leading zero makes alphabetical order the same as numerical order; without it TOPIC
        // 10 would sort before TOPIC 2.
        return std::string("TOPIC ") + (n < 10 ? "0" : "") + std::to_string(n);
    };
    std::string document;
    // The topics are written from 30 down to 1, so a list that starts with TOPIC 01 must have been
    // sorted and not taken in the document's order.
    for (int n = 30; n >= 1; --n)
        document += "^" + topic(n) + "\ntext\n";
    view_with({alt_i}, document);

    const int top = GetParam().index_top;
    EXPECT_EQ(char_at(top, 0), kTopLeft);
    // The right side of the frame is in the last column but one, unlike the prompts, which reach
    // the last. Between the sides the list has cols() - 3 columns: 1 to 77 on a screen of 80.
    EXPECT_EQ(char_at(top, cols() - 2), kTopRight);
    EXPECT_EQ(char_at(rows() - 1, 0), kBottomLeft);
    EXPECT_EQ(char_at(rows() - 1, cols() - 2), kBottomRight);
    EXPECT_NE(row_text(top).find("[DOCUMENT INDEX]"), std::string::npos);
    // Of the sizes in the table, 40 and 60 columns get the short footer. For the wider ones the
    // start of the long footer is enough to tell them apart.
    const char* footer = cols() < 75 ? "[CURSOR KEYS AND ENTER TO GOTO TOPIC]" : "[SELECT TOPIC";
    EXPECT_NE(row_text(rows() - 1).find(footer), std::string::npos);
    const int list_rows = GetParam().index_list_rows;
    for (int r = 0; r < list_rows; ++r) {
        EXPECT_EQ(row_text(top + 1 + r, 1, cols() - 3), fitted(topic(r + 1), cols() - 3))
            << "list row " << r;
    }
    EXPECT_TRUE(row_has_attr(top + 1, kBar, 1, cols() - 3));
    EXPECT_TRUE(row_has_attr(top + 2, kIndexText, 1, cols() - 3));
}

TEST_P(ScreenGeometry, SearchPromptSpansTheScreen) {
    view_with({f3});
    EXPECT_EQ(char_at(1, 0), kTopLeft);
    EXPECT_EQ(char_at(1, cols() - 1), kTopRight);
    EXPECT_EQ(char_at(3, cols() - 1), kBottomRight);
    EXPECT_NE(row_text(1).find("[ENTER STRING TO SEARCH FOR]"), std::string::npos);
    EXPECT_EQ(row_text(2, 1, cols() - 2), std::string(static_cast<size_t>(cols() - 2), ' '));
    EXPECT_TRUE(text_row_is(4, "line 4", kText));
}

TEST_P(ScreenGeometry, PromptFieldShowsAsMuchAsTheWindowHolds) {
    host.push_key(f3);
    // One character less than the field's cols() - 2 columns, which leaves a blank cell for the
    // cursor. At 80 columns the text fills columns 1 to 77, the cursor stands at 78 and the frame
    // at 79.
    host.type(std::string(static_cast<size_t>(cols() - 3), 'x'));
    view_with({});
    EXPECT_EQ(row_text(2, 1, cols() - 2), std::string(static_cast<size_t>(cols() - 3), 'x') + " ");
    EXPECT_EQ(pc().video.cursor_col, cols() - 2);
    EXPECT_EQ(char_at(2, cols() - 1), kVertical) << "the frame stays whole";
}

TEST_P(ScreenGeometry, AMessageTakesTheLastRow) {
    host.push_key(f3);
    host.type("no such text");
    view_with({enter});
    // The message is padded to the full width, so nothing of the key bar may remain beside it. The
    // failed search must also leave the window and the bar where they were.
    EXPECT_EQ(row_text(rows() - 1), fitted("String not found", static_cast<size_t>(cols())));
    EXPECT_TRUE(window_shows(1, 1));
}

TEST_P(ScreenGeometry, HelpWindowStandsAtTheTopLeftAsFarAsTheScreenReaches) {
    // The help window is 19 rows by 60 columns where there is room, and is cut at the screen's
    // last row and column otherwise: at 40x10 its lower right corner is at row 9, column 39.
    const int bottom = std::min(18, rows() - 1);
    const int right = std::min(59, cols() - 1);
    view_with({f1});
    EXPECT_EQ(char_at(0, 0), kTopLeft);
    EXPECT_EQ(char_at(0, right), kTopRight);
    EXPECT_EQ(char_at(bottom, 0), kBottomLeft);
    EXPECT_EQ(char_at(bottom, right), kBottomRight);
    EXPECT_EQ(row_text(1, 1, 16), "ESC      =  EXIT");
    if (right < cols() - 1) {
        EXPECT_EQ(attr_at(1, right + 1), kBar) << "the current line right of it";
    }
    if (bottom < last_text()) {
        EXPECT_TRUE(text_row_is(bottom + 1, "line 19", kText));
    }
}

TEST_P(ScreenGeometry, HelpPagesThroughEveryKeyAndNote) {
    const int bottom = std::min(18, rows() - 1);
    std::string seen;
    // The inside of the window is collected before each key, so the texts may be on any page. The
    // first call, before F1 is read, collects the viewer's own text, which does no harm to the
    // search below.
    host.before_key = [&](int) {
        for (int row = 1; row < bottom; ++row)
            seen += row_text(row, 1, std::min(58, cols() - 2)) + "\n";
    };
    view_with({f1, page_down, page_down, page_down, page_down, page_down, page_down});
    // The texts sought are short enough for the 38 columns inside the window on the narrowest
    // screen; a longer one would be cut there and not found.
    for (const char* text : {"ESC      =  EXIT", "ALT-I    = SHOW INDEX", "To tag lines press the",
                             "CUR-LEFT  = SCROLL LEFT", "SHIFT-F3 = FIND BACKWARDS"})
        EXPECT_NE(seen.find(text), std::string::npos) << text;
}

TEST_P(ScreenGeometry, SplashShadesTheScreenWithItsTitlesCentred) {
    run_korvane_until_keys_run_out({});
    EXPECT_EQ(char_at(0, 0), kShade);
    EXPECT_EQ(char_at(rows() - 1, cols() - 1), kShade);
    const int row = GetParam().splash_title_row;
    // row_text has one character for each cell, so the position found is the screen column. A
    // missing title gives npos and fails as well.
    EXPECT_EQ(row_text(row).find("KORVANE VERSION 1.0"),
              static_cast<size_t>(GetParam().splash_title_col));
    // The name is 8 characters under a title of 19, so centring puts it 6 columns further right:
    // 36 under 30 at 80 columns.
    EXPECT_EQ(row_text(row + 1).find("DUNMARSH"),
              static_cast<size_t>(GetParam().splash_title_col + 6));
    EXPECT_NE(row_text(1).find("[ENTER FILESPEC TO VIEW]"), std::string::npos);
    EXPECT_EQ(char_at(1, cols() - 1), kTopRight);
}

// The geometry's name becomes the end of the test's name, as in 80x25. GoogleTest accepts letters,
// digits and underscores there and wants each name once.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenGeometry, ::testing::ValuesIn(kGeometries),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The modern presentation on the PC's 80x25, resized by the script.
class Resizing : public Modern<ProgramTest> {
  protected:
    // Keys and resizes share one script and are played in the order they were pushed, so a resize
    // pushed between two calls happens between their keys.
    void push(const std::vector<BiosKey>& keys) {
        for (BiosKey key : keys)
            host.push_key(key);
    }

    void view_with(const std::vector<BiosKey>& keys, const std::string& content) {
        push(keys);
        run_korvane_until_keys_run_out({write_file("doc.txt", content)});
    }

    // The window shows the lines from first on, the bar on bar_line, on
    // every text row of the screen as it is now.
    static ::testing::AssertionResult window_shows(int first, int bar_line) {
        // Uses the screen's present size, not the one configured at the start, so after a resize
        // it covers the new text rows.
        for (int row = 1; row <= screen_rows() - 2; ++row) {
            const int line = first + row - 1;
            auto shown =
                text_row_is(row, "line " + std::to_string(line), line == bar_line ? kBar : kText);
            if (!shown) return shown;
        }
        return ::testing::AssertionSuccess();
    }

    // The screen as a full repaint of the viewer draws it.
    static ::testing::AssertionResult is_the_viewer_repainted() {
        // The present cells are kept, the viewer is painted over them, and the two are compared,
        // which finds leftovers anywhere on the screen. The repaint stays on the screen, so checks
        // of single cells belong before this one. An open pop-up makes it fail.
        const ScreenShot shown = take_screen_shot();
        paint_key_bar();
        paint_window();
        paint_status();
        if (take_screen_shot().same_cells(shown)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the screen is not the viewer's repainted";
    }
};

std::string topic_name(int n) {
    return std::string("TOPIC ") + (n < 10 ? "0" : "") + std::to_string(n);
}

// Thirty topics, TOPIC 01 to TOPIC 30, each before a line "about" it.
std::string topic_document() {
    // Written backwards, as sorted order then differs from the document's. A chosen topic is
    // recognised by its own line, the one with the ^.
    std::string document;
    for (int n = 30; n >= 1; --n)
        document += "^" + topic_name(n) + "\nabout " + topic_name(n) + "\n";
    return document;
}

}  // namespace

TEST_F(Resizing, ShrinkingKeepsTheCurrentLineOnTheLastTextRow) {
    push(times(30, down));
    host.push_resize({20, 80});
    view_with({}, numbered_lines(kLines));

    EXPECT_EQ(screen_rows(), 20);
    EXPECT_TRUE(window_shows(14, 31));
    EXPECT_EQ(view.cursor_row, 18);
    EXPECT_EQ(row_text(0, 0, 9), "L#31     ");
    EXPECT_EQ(row_text(19, 0, 7), "F1=HELP");
    EXPECT_TRUE(is_the_viewer_repainted());
}

TEST_F(Resizing, GrowingKeepsTheWindowAndShowsMoreOfIt) {
    push(times(30, down));
    host.push_resize({60, 200});
    view_with({}, numbered_lines(kLines));

    EXPECT_TRUE(window_shows(9, 31));
    EXPECT_EQ(row_text(59, 0, 7), "F1=HELP");
    EXPECT_TRUE(row_has_attr(59, kStatus, 0, 200));
    EXPECT_TRUE(row_has_attr(0, kStatus, 0, 200));
    EXPECT_TRUE(is_the_viewer_repainted());
}

TEST_F(Resizing, MovesAfterAResizeKeepToTheNewScreen) {
    push(times(30, down));
    host.push_resize({20, 80});
    view_with({down, page_down}, numbered_lines(kLines));

    // Down scrolled at row 18 (lines 15 to 32); PgDn made line 32 the top.
    EXPECT_TRUE(window_shows(32, 32));
}

// The CGA setting waits for the retrace; it does not hold a display that
// fits the terminal to the PC's 25 rows.
class ResizingWithTheCgaSetting : public Resizing {
  protected:
    PcConfig config() const override {
        // Thirty rows, so a screen held to 25 would have its key bar on row 24 and fail the first
        // check.
        PcConfig config{.rows_minus_one = 29, .cols = 100};
        config.environment["CGA"] = "1";
        return config;
    }
};

TEST_F(ResizingWithTheCgaSetting, TheScreenHasTheDisplaysRowsAtStartAndAfterAResize) {
    host.before_key = [](int keys_read) {
        if (keys_read == 0) {
            EXPECT_EQ(row_text(29, 0, 7), "F1=HELP");
        }
    };
    push(times(30, down));
    host.push_resize({20, 80});
    view_with({down, down}, numbered_lines(kLines));

    EXPECT_TRUE(window_shows(16, 33));
    EXPECT_EQ(row_text(19, 0, 7), "F1=HELP");
    EXPECT_TRUE(is_the_viewer_repainted());
}

TEST_F(Resizing, HelpOpenDuringAResizeIsDrawnAgainOverTheNewScreen) {
    host.push_key(f1);
    host.push_resize({43, 132});
    view_with({}, numbered_lines(kLines));

    EXPECT_EQ(char_at(0, 0), kTopLeft);
    EXPECT_EQ(char_at(18, 59), kBottomRight);
    EXPECT_EQ(row_text(1, 1, 16), "ESC      =  EXIT");
    // The help keeps its 19 rows and 60 columns on the larger screen. Around it the viewer must
    // have been painted at the new size: text down to row 41 and the key bar on row 42.
    EXPECT_TRUE(text_row_is(19, "line 19", kText));
    EXPECT_TRUE(text_row_is(41, "line 41", kText));
    EXPECT_EQ(row_text(42, 0, 7), "F1=HELP");
}

TEST_F(Resizing, HelpClosedAfterAResizeLeavesTheNewScreen) {
    host.push_key(f1);
    host.push_resize({43, 132});
    view_with({space}, numbered_lines(kLines));

    EXPECT_TRUE(window_shows(1, 1));
    // Closing the help must not bring back cells saved from the 25-row screen; comparing with a
    // full repaint would show them.
    EXPECT_TRUE(is_the_viewer_repainted());
}

TEST_F(Resizing, IndexOpenDuringAResizeKeepsItsBarOnTheTopic) {
    // The index opens by itself, as asked; the bar goes to TOPIC 11, on the
    // last of the seven list rows.
    presentation.opens_index = true;
    push(times(10, down));
    host.push_resize({60, 200});
    view_with({}, topic_document());

    // Nineteen list rows from row 40: the list as it stood, more of it shown.
    EXPECT_EQ(char_at(39, 0), kTopLeft);
    EXPECT_EQ(char_at(59, 198), kBottomRight);
    // With TOPIC 11 on the last of seven rows the list began at TOPIC 05. It still does, so TOPIC
    // 11 keeps its place six rows down, at row 46, and the last row, 58, reaches TOPIC 23.
    EXPECT_EQ(row_text(40, 1, 8), topic_name(5));
    EXPECT_EQ(row_text(46, 1, 8), topic_name(11));
    EXPECT_TRUE(row_has_attr(46, kBar, 1, 197));
    EXPECT_TRUE(row_has_attr(47, kIndexText, 1, 197));
    EXPECT_EQ(row_text(58, 1, 8), topic_name(23));
}

TEST_F(Resizing, IndexShrunkUnderItsBarKeepsTheBarOnItsTopic) {
    presentation.opens_index = true;
    host.push_resize({60, 200});
    push(times(15, down));
    host.push_resize({25, 80});
    // Enter acts on the entry the program holds as selected, so this test shows that the selection
    // survived. The next one leaves the index open and checks where the bar is drawn.
    host.push_key(enter);
    view_with({}, topic_document());

    // TOPIC 16 was on list row 15 of 19; it went to the last of seven, and
    // Enter chose it: its own line, which heads its part.
    EXPECT_EQ(row_text(1, 0, 9), "^" + topic_name(16));
    EXPECT_TRUE(row_has_attr(1, kBar));
}

TEST_F(Resizing, IndexShrunkUnderItsBarShowsTheBarOnTheLastListRow) {
    presentation.opens_index = true;
    host.push_resize({60, 200});
    push(times(15, down));
    host.push_resize({25, 80});
    view_with({}, topic_document());

    // At 80x25 the list has rows 17 to 23. TOPIC 16 on the last of them puts TOPIC 10, six before
    // it, on the first.
    EXPECT_EQ(row_text(23, 1, 8), topic_name(16));
    EXPECT_TRUE(row_has_attr(23, kBar, 1, 77));
    EXPECT_EQ(row_text(17, 1, 8), topic_name(10));
}

TEST_F(Resizing, SearchPromptKeepsItsFieldThroughAResize) {
    host.push_key(f3);
    host.type("ine 40");
    // Moves the cursor away from the end of the text, so that its return to column 1 after the
    // resize shows a kept position and not one set anew behind the text.
    host.push_key(home);
    host.push_resize({30, 100});
    view_with({}, numbered_lines(kLines));

    EXPECT_EQ(char_at(1, 99), kTopRight);
    EXPECT_EQ(char_at(3, 99), kBottomRight);
    EXPECT_EQ(row_text(2, 1, 8), "ine 40  ");
    EXPECT_TRUE(text_row_is(4, "line 4", kText));
    EXPECT_EQ(row_text(29, 0, 7), "F1=HELP");
    EXPECT_EQ(pc().video.cursor_row, 2);
    EXPECT_EQ(pc().video.cursor_col, 1);
    EXPECT_EQ(pc().video.cursor_start_line, 0) << "insert mode stays";
    EXPECT_EQ(row_text(0, 9, 5), "C#1  ") << "the column counter";
}

TEST_F(Resizing, SearchPromptShrunkKeepsItsFieldInsideItsWindow) {
    host.push_key(f3);
    host.type("line 40 and a text longer than forty columns");
    host.push_resize({10, 40});
    view_with({}, numbered_lines(kLines));

    EXPECT_EQ(char_at(2, 0), kVertical);
    EXPECT_EQ(char_at(2, 39), kVertical);
    EXPECT_EQ(char_at(3, 0), kBottomLeft);
    EXPECT_EQ(char_at(3, 39), kBottomRight);
    EXPECT_EQ(row_text(2, 1, 38), " and a text longer than forty columns ")
        << "the text before the cursor, as far as the window holds";
    EXPECT_EQ(pc().video.cursor_row, 2);
    EXPECT_EQ(pc().video.cursor_col, 38);
}

TEST_F(Resizing, SearchAfterAResizeFindsWhatTheFieldHeld) {
    host.push_key(f3);
    host.type("ine 40");
    host.push_key(home);
    host.push_resize({30, 100});
    host.type("l");
    host.push_key(enter);
    view_with({}, numbered_lines(kLines));

    EXPECT_EQ(last_search.pattern.characters(), U"line 40");
    // The found text is marked on the bar.
    EXPECT_TRUE(row_has_attr(1, kFound, 0, 7));
    // The mark covers the first seven cells of the bar, and window_shows wants the whole row in
    // the bar's attribute. The mark has been checked above, so it is painted over here.
    set_attr(1, 0, kBar, 7);
    EXPECT_TRUE(window_shows(40, 40));
}

// The prompts of / and & stand at the foot of the text rows, which a resize
// moves: the field goes with its window.
TEST_F(Resizing, PromptAtTheFootOfTheTextRowsKeepsItsFieldInItsWindow) {
    for (uint8_t prompt : {'/', '&'}) {
        // Each round is a run of its own: the document of the one before is released, the layers
        // are reset, and a new script takes the host's place.
        free_document();
        reset_layers(config());
        ScriptedHost script;
        install_host(&script);
        script.push_key(*bios_key_for_char(prompt));
        script.type("ine 4");
        script.push_resize({30, 100});
        run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(kLines))});

        // With 30 rows the text ends at row 28, so the prompt's three rows are 26 to 28 and its
        // field is on row 27. On the 25 rows it was opened on, the text ended at row 23.
        EXPECT_EQ(char_at(26, 0), kTopLeft) << prompt;
        EXPECT_EQ(char_at(27, 0), kVertical) << prompt;
        EXPECT_EQ(row_text(27, 1, 6), "ine 4 ") << prompt;
        EXPECT_EQ(char_at(28, 99), kBottomRight) << prompt;
        EXPECT_EQ(pc().video.cursor_row, 27) << prompt;
        EXPECT_EQ(pc().video.cursor_col, 6) << prompt;
        // The script is local to the round and is destroyed at its end, so the fixture's host has
        // to be installed again before that.
        install_host(&host);
    }
}

TEST_F(Resizing, FilePromptHasTheDocumentUnderItThroughAResize) {
    host.push_key(f2);
    host.push_resize({43, 132});
    view_with({}, numbered_lines(kLines));

    EXPECT_EQ(char_at(1, 131), kTopRight);
    EXPECT_NE(row_text(1).find("[ENTER FILESPEC TO VIEW]"), std::string::npos);
    EXPECT_TRUE(text_row_is(4, "line 4", kText));
    EXPECT_TRUE(text_row_is(41, "line 41", kText));
    EXPECT_EQ(row_text(42, 0, 7), "F1=HELP");
}

TEST_F(Resizing, NameAcceptedAfterAResizeLoadsOnTheNewScreen) {
    host.push_key(f2);
    host.push_resize({43, 132});
    // No name is typed, so Enter accepts the field as F2 opened it, and the document must be there
    // again with its 300 lines.
    host.push_key(enter);
    view_with({}, numbered_lines(kLines));

    EXPECT_TRUE(window_shows(1, 1));
    EXPECT_EQ(row_text(42, 0, 7), "F1=HELP");
    EXPECT_EQ(document.line_total, static_cast<uint32_t>(kLines));
}

TEST_F(Resizing, SplashIsPaintedAgainAtTheNewSizeUnderItsPrompt) {
    host.type("doc");
    host.push_resize({30, 100});
    run_korvane_until_keys_run_out({});

    EXPECT_EQ(char_at(0, 0), kShade);
    EXPECT_EQ(char_at(29, 99), kShade);
    // The row and column are those of the 100x30 entry in the table of sizes: a splash screen
    // after a resize is laid out like one started at that size.
    EXPECT_EQ(row_text(12).find("KORVANE VERSION 1.0"), 40u);
    EXPECT_EQ(char_at(1, 99), kTopRight);
    EXPECT_EQ(row_text(2, 1, 4), "doc ");
    EXPECT_EQ(pc().video.cursor_col, 4);
}
