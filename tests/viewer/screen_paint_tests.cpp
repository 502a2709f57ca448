// The main screen as the user sees it: text rows, the bar, tagged rows, the
// end-of-file marker, sideways offset, a binary file's bytes, and the status
// line's fields.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/platform.h"
#include "tests/support/scratch_dir.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

// Each test lays out a document through the fixture, sets what it needs in the shared `document`
// and `view`, runs a paint function and reads back characters and attributes by row and column.
// Row 0 is the status line and rows 1 to 23 are the text window. Painting works from the state at
// that moment, so a field changed afterwards needs another paint before it can be checked. The
// parameterised suites vary numbers, memory budget and name length to check how the status line's
// fields share its columns.
constexpr uint8_t kText = 0x1F;
constexpr uint8_t kTagged = 0x70;
constexpr uint8_t kBar = 0x4F;
constexpr uint8_t kStatus = 0x20;
constexpr uint8_t kEof = 0x40;
constexpr uint8_t kBusy = 0x8B;

const std::string kEofMarker = eof_marker_text;

// The screen as the command loop paints it after a document is laid out.
class ScreenPaint : public ViewerTest {
  protected:
    // Tests that tag lines or change the name or tag mode after loading call these steps
    // themselves, because the change must be in place before the paint.
    void show(const std::string& content) {
        load_document(content);
        paint_window();
        paint_status();
    }
};

}  // namespace

TEST_F(ScreenPaint, ShortDocumentShowsMarkerAndBlankRows) {
    show(numbered_lines(5));
    // Loading leaves the first line current, so row 1 has the bar and the rows below it the plain
    // text colour.
    EXPECT_TRUE(text_row_is(1, "line 1", kBar));
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(text_row_is(row, "line " + std::to_string(row), kText));
    }
    // Five lines take rows 1 to 5, the marker takes row 6, and every row below it must be blanked.
    EXPECT_TRUE(text_row_is(6, kEofMarker, kEof));
    for (int row = 7; row <= 23; ++row)
        EXPECT_TRUE(text_row_is(row, "", kText));
    // The bottom line is the last stored line, not the marker's row.
    EXPECT_EQ(view.bottom_line, document.last_line);
}

TEST_F(ScreenPaint, FullWindowShowsNoMarker) {
    // With 23 lines the window is exactly full and has no row left for the marker; with 24 one
    // line is still below it. Row 23 looks the same in both.
    for (int lines : {23, 24}) {
        free_document();
        document.line_counter = document.line_total = 0;
        show(numbered_lines(lines));
        EXPECT_TRUE(text_row_is(23, "line 23", kText));
        EXPECT_EQ(line_no(view.bottom_line), 23u);
    }
}

TEST_F(ScreenPaint, EmptyDocumentShowsMarkerOnFirstRowAndLineZero) {
    show("");
    EXPECT_TRUE(text_row_is(1, kEofMarker, kEof));
    for (int row = 2; row <= 23; ++row)
        EXPECT_TRUE(text_row_is(row, "", kText));
    // No line is stored, so the bottom line is null, and both counts on the status line read 0.
    EXPECT_FALSE(view.bottom_line);
    EXPECT_EQ(row_text(0, 0, 9), "L#0      ");
    EXPECT_EQ(row_text(0, 15, 9), "#REC=0   ");
}

TEST_F(ScreenPaint, EmptyCurrentLineShowsAsBarColouredRow) {
    show("\nnext\n");
    EXPECT_TRUE(text_row_is(1, "", kBar));
}

TEST_F(ScreenPaint, TaggedLinesShowInTagColourAlsoWhenCurrent) {
    load_document(numbered_lines(3));
    set_tagged(document.first_line, true);
    set_tagged(next_line(next_line(document.first_line)), true);
    paint_window();
    EXPECT_TRUE(text_row_is(1, "line 1", kTagged));
    EXPECT_TRUE(text_row_is(2, "line 2", kText));
    EXPECT_TRUE(text_row_is(3, "line 3", kTagged));
}

TEST_F(ScreenPaint, ControlCharactersGoToTheScreenUnchanged) {
    // The literal is split before the c because a hex escape takes in every hex digit that
    // follows, and c is one.
    show(
        std::string("a\tb\x07\x1B"
                    "c\n"));
    // Six bytes fill six cells: the tab takes one cell and is not expanded.
    EXPECT_EQ(row_text(1, 0, 6),
              "a\tb\x07\x1B"
              "c");
}

TEST_F(ScreenPaint, SidewaysOffsetShowsTextFromThatColumn) {
    // The characters run from ! to z and repeat only after 90, more than a row's 80 cells, so
    // neighbouring columns always differ and a wrong offset shows. None is a blank, which could
    // pass for padding.
    const std::string long_line = [] {
        std::string text;
        for (int n = 0; n < 200; ++n)
            text.push_back(static_cast<char>('!' + n % 90));
        return text;
    }();
    // An offset equal to the line's length or beyond it shows an empty row. At offset 5, "123456"
    // shows its sixth character and "12345" nothing; at 150 the long line shows its last 50
    // characters.
    const struct {
        int16_t offset;
        std::string line;
        std::string shown;
    } cases[] = {
        {5, "123456", "6"},
        {5, "12345", ""},
        {5, "", ""},
        {0, long_line, long_line.substr(0, 80)},
        {150, long_line, long_line.substr(150)},
        {200, long_line, ""},
    };
    for (const auto& [offset, line, shown] : cases) {
        free_document();
        document.line_counter = document.line_total = 0;
        // The offset must be set before show(), whose window paint uses it.
        view.h_offset = offset;
        show(line + "\nx\n");
        EXPECT_TRUE(text_row_is(1, shown, kBar)) << "offset " << offset;
    }
}

namespace {

// Every byte value but the four that the text rules take (NUL ends a line's
// text, LF ends the line, CR is dropped, Ctrl-Z ends the file) and the blank
// that a line loses at its end.
std::string bytes_shown_as_cells() {
    std::string bytes;
    // The counter is an int because an 8-bit one would wrap before it reached 256. Of the 255
    // values visited four are skipped, which leaves 251 bytes.
    for (int value = 1; value < 256; ++value) {
        if (value != '\n' && value != '\r' && value != 0x1A && value != ' ')
            bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

}  // namespace

TEST_F(ScreenPaint, BinaryBytesReachTheScreenAsCellsUnchanged) {
    const std::string bytes = bytes_shown_as_cells();
    // The length 6 is needed because a string built from the bare literal would stop at its NUL.
    // The Ctrl-Z stands in its own literal so that the a of "after" is not read as part of the
    // escape.
    const std::string text = bytes + "\n" + std::string("ab\0cd\n", 6) + "\x1A" + "after\n";
    show(text);
    EXPECT_EQ(row_text(1), bytes.substr(0, 80));
    // Only the window is painted again; the same stored line now shows its bytes 80 to 159.
    view.h_offset = 80;
    paint_window();
    EXPECT_EQ(row_text(1), bytes.substr(80, 80));

    EXPECT_EQ(document.line_total, 2u) << "nothing after Ctrl-Z is loaded";
    // The NUL ends the stored text, so "cd" is not part of the line, although the line itself
    // still counts.
    EXPECT_EQ(std::string(line_view(document.last_line)), "ab");
    EXPECT_EQ(ScratchDir::read(scratch_dir + "/document.txt"), text)
        << "viewing never changes the file";
}

TEST_F(ScreenPaint, StatusLineShowsItsFieldsAtTheirColumns) {
    view.h_offset = 15;
    load_document(numbered_lines(1234));
    view.view_file = "C:\\DOCS\\SHORT.TXT";
    view.cur_line = next_line(next_line(document.first_line));
    paint_status();

    const std::string status = row_text(0);
    // The fixed columns are L# at 0, C# at 9, #REC= at 15 and FILE= at 25, so the name starts at
    // 30.
    EXPECT_EQ(status.substr(0, 30), "L#3      C#15  #REC=1234 FILE=");
    EXPECT_EQ(status.substr(30, 36), "C:\\DOCS\\SHORT.TXT" + std::string(19, ' '));
    EXPECT_EQ(status.substr(66, 4), "    ");
    const std::string free_memory = std::to_string(far_coreleft());
    // The figure is right-aligned in columns 70 to 77. The subtraction needs a number of at most
    // eight digits: a longer one would wrap the unsigned count and make the string constructor
    // throw.
    EXPECT_EQ(status.substr(70, 8), std::string(8 - free_memory.size(), ' ') + free_memory);
    EXPECT_EQ(status.substr(78, 2), "  ");
    EXPECT_TRUE(row_has_attr(0, kStatus));
}

TEST_F(ScreenPaint, StatusLineCutsLongNameToFiftyCharacters) {
    load_document("x\n");
    // The name has 52 characters. Fifty of them, from column 30, reach the row's last column, 79,
    // so E and F are lost. Columns 70 to 77 belong to the figure and are not compared here.
    view.view_file = std::string(36, 'A') + "0123456789ABCDEF";
    paint_status();
    EXPECT_EQ(row_text(0, 30, 36), std::string(36, 'A'));
    EXPECT_EQ(row_text(0, 69, 1), "3") << "the name's 40th character";
    EXPECT_EQ(row_text(0, 78, 2), "CD") << "the name's 49th and 50th characters";
}

TEST_F(ScreenPaint, StatusLineShowsBlinkingTagWhileTagging) {
    load_document("x\n");
    view.tag_mode = true;
    paint_status();
    EXPECT_EQ(row_text(0, 66, 3), "TAG");
    EXPECT_TRUE(row_has_attr(0, kBusy, 66, 3));
    // The blinking attribute covers just the three letters; the other 11 columns up to the row's
    // end keep the status colour.
    EXPECT_TRUE(row_has_attr(0, kStatus, 69, 11));
}

TEST_F(ScreenPaint, StatusLineNumbersPast65535) {
    show(numbered_lines(70000));
    view.cur_line = document.last_line;
    paint_status();
    // Five digits still fit the line number's room, so C# stays at column 9.
    EXPECT_EQ(row_text(0, 0, 25), "L#70000  C#0   #REC=70000");
}

// A value with more digits than the template has room for moves the fields
// after it right; the name keeps its end, after "...", a blank before TAG.
struct StatusCase {
    const char* name;
    uint32_t first_line_no;  // the current line's number
    int16_t offset;
    uint32_t records;
    const char* shown;  // row 0 up to the name's end
};

const std::string kLongName = "/HOME/USER/DOCUMENTS/REPORTS/2024/QUARTERLY/SUMMARY.TXT";

// In the first three rows one number is a digit too long, which moves the name from column 30 to
// 31. That leaves 34 columns up to 64: "..." and the name's last 31 characters. With every field
// at its widest the name starts at 42 and gets 23 columns, "..." and 20 characters.
const StatusCase kStatusCases[] = {
    {"LineNumberOfSevenDigits", 1000000, 0, 9,
     "L#1000000 C#0   #REC=9    FILE=...ORTS/2024/QUARTERLY/SUMMARY.TXT"},
    {"OffsetOfFourDigits", 1, 1000, 9,
     "L#1      C#1000 #REC=9    FILE=...ORTS/2024/QUARTERLY/SUMMARY.TXT"},
    {"RecordCountOfFiveDigits", 1, 0, 12345,
     "L#1      C#0   #REC=12345 FILE=...ORTS/2024/QUARTERLY/SUMMARY.TXT"},
    {"EveryFieldAtItsWidest", 4294967295u, 32765, 4294967295u,
     "L#4294967295 C#32765 #REC=4294967295 FILE=...UARTERLY/SUMMARY.TXT"},
};

class StatusFields : public ScreenPaint, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusFields, MoveRightAndLeaveTheNameWhatIsLeft) {
    const StatusCase& given = GetParam();
    // The next line loaded gets line_counter + 1, so a line number in the millions needs no
    // document of that length.
    document.line_counter = given.first_line_no - 1;
    load_document("x\n");
    view.view_file = kLongName;
    view.h_offset = given.offset;
    // Set after loading, which counts the records itself.
    document.line_total = given.records;
    paint_status();

    // The name ends a blank before TAG (66), the figure keeps 70 to 77.
    EXPECT_EQ(row_text(0, 0, 70), std::string(given.shown) + std::string(5, ' '));
    const std::string figure = std::to_string(far_free_bytes());
    EXPECT_EQ(row_text(0, 70, 10), std::string(8 - figure.size(), ' ') + figure + "  ");
    EXPECT_TRUE(row_has_attr(0, kStatus));
    // The invented counts do not fit the one stored line, so they are put back to 0 before the
    // test ends.
    document.line_counter = document.line_total = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, StatusFields, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenPaint, ShortNameOfAMovedLayoutIsShownWhole) {
    load_document("x\n");
    view.view_file = "NOTES.TXT";
    document.line_total = 123456;
    paint_status();
    // Six digits move FILE= from column 25 to 27 and the name to 32. The short name still fits, so
    // it gets no "...", and the cells after it must be blank.
    EXPECT_EQ(row_text(0, 0, 50), fitted("L#1      C#0   #REC=123456 FILE=NOTES.TXT", 50));
    document.line_total = 0;
}

TEST_F(ScreenPaint, OffsetThatOutgrowsItsRoomRepaintsTheWholeStatusLine) {
    load_document("x\n");
    view.view_file = "NOTES.TXT";
    view.h_offset = 995;
    paint_status();
    EXPECT_EQ(row_text(0, 0, 34), "L#1      C#995 #REC=1    FILE=NOTE");

    view.h_offset = 1000;
    // Three digits fill columns 11 to 13 with a blank before #REC=. The fourth takes that blank,
    // so #REC= and all after it must move to the right, although only the offset was to be
    // painted.
    paint_offset_field();
    EXPECT_EQ(row_text(0, 0, 35), "L#1      C#1000 #REC=1    FILE=NOTE");
    EXPECT_EQ(status_line_counter().col, 11);
    EXPECT_EQ(status_line_counter().width, 4);

    view.h_offset = 995;
    // Going back to three digits moves the fields left again and must leave no trace of the wider
    // layout.
    paint_offset_field();
    EXPECT_EQ(row_text(0, 0, 34), "L#1      C#995 #REC=1    FILE=NOTE");
    EXPECT_EQ(status_line_counter().width, 3);
}

struct FigureCase {
    const char* name;
    uint64_t free_bytes;
    const char* shown;
};

// A unit is used until its number and letter no longer fit eight columns, and division by 1024
// drops the remainder. 100,000,000 bytes are 97656.25K and show as 97656K. 10 GiB would be
// 10485760K, nine columns, so it shows as 10240M. 2^63 bytes are 8589934592G, which is held at
// 9999999G.
const FigureCase kFigureCases[] = {
    {"BytesWhileTheyHaveEightDigits", 99'999'999, "99999999"},
    {"KilobytesFromNineDigits", 100'000'000, "  97656K"},
    {"MegabytesWhenKilobytesHaveEight", 10ull << 30, "  10240M"},
    {"TwentyFourGigabytesOfAMachine", 25'178'185'728, "  24011M"},
    {"GigabytesBeyondThat", 10ull << 40, "  10240G"},
    {"AtMostSevenDigitsOfGigabytes", 1ull << 63, "9999999G"},
};

// The free-memory figure before anything is loaded: the whole budget.
class FreeMemoryFigure : public ViewerTest, public ::testing::WithParamInterface<FigureCase> {
  protected:
    // The table's byte count is the budget itself; the fields not named here keep PcConfig's
    // defaults.
    PcConfig config() const override { return {.heap_budget_bytes = GetParam().free_bytes}; }
};

TEST_P(FreeMemoryFigure, KeepsToItsEightColumns) {
    paint_status();
    EXPECT_EQ(row_text(0, 70, 10), std::string(GetParam().shown) + "  ");
}

INSTANTIATE_TEST_SUITE_P(Table, FreeMemoryFigure, ::testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen wider than the PC's gives the name the extra columns; TAG and the
// figure keep to the right end.
class WideStatusLine : public ScreenPaint {
  protected:
    PcConfig config() const override { return {.rows_minus_one = 42, .cols = 132}; }
};

TEST_F(WideStatusLine, GivesTheNameTheExtraColumns) {
    load_document("x\n");
    view.view_file = std::string(100, 'N') + "END";
    view.tag_mode = true;
    paint_status();

    EXPECT_EQ(row_text(0, 0, 30), "L#1      C#0   #REC=1    FILE=");
    // TAG stands 14 columns and the figure 10 columns before the right end, here at 118 and 122.
    // The name gets columns 30 to 116, 87 cells, so its 103 characters are cut to "..." and the
    // last 84.
    EXPECT_EQ(row_text(0, 30, 87), "..." + std::string(81, 'N') + "END");
    EXPECT_EQ(row_text(0, 117, 5), " TAG ");
    EXPECT_TRUE(row_has_attr(0, kBusy, 118, 3));
    const std::string figure = std::to_string(far_free_bytes());
    EXPECT_EQ(row_text(0, 122, 10), std::string(8 - figure.size(), ' ') + figure + "  ");
    EXPECT_TRUE(row_has_attr(0, kStatus, 0, 118));
}

TEST_F(ScreenPaint, PaintRowRepaintsTheCurrentLineWithTheBar) {
    show(numbered_lines(3));
    paint_row(7);
    EXPECT_TRUE(text_row_is(7, "line 1", kBar));
    set_tagged(view.cur_line, true);
    paint_row(8);
    EXPECT_TRUE(text_row_is(8, "line 1", kTagged));
}
