// Today's files on the modern presentation's screen, as the user sees
// them: UTF-8 (accents, box drawing, wide CJK, combining marks) at both
// edges of a sideways shift, bytes that are not UTF-8, tabs, a very long
// line, colour escapes and man's overstrike; and the display columns that
// the shift and the found text's place count in.
#include "viewer/screens/line_cells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/navigation.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

// Attributes hold the background in the high four bits and the foreground in the low four, in the
// PC's colour order. Ordinary text is 1Fh, bright white on blue, and the bar over the current line
// is 4Fh, the same white on red.
constexpr uint8_t kText = 0x1F;
constexpr uint8_t kBar = 0x4F;

// The document's first line is current and lies under the bar, so most tests put the line they
// examine second and read row 2, where it has the text's own attribute.
class TextOnScreen : public Modern<ViewerTest> {
  protected:
    static void use_theme(Theme shown) {
        presentation.theme = shown;
        use_colour_palette();
    }
    // The document on the screen with its first line current and its
    // second on row 2, shifted by offset.
    void show_at(const std::string& text, uint32_t offset) {
        // A test may call this several times, so the document before is freed and its line counts
        // are cleared first. The shift is set before show_document, so that the new document is
        // already shown with it.
        free_document();
        document.line_counter = document.line_total = 0;
        view.h_offset = offset;
        show_document(text);
    }
};

// The line's bytes are given without the closing newline, which the test adds. The name becomes
// part of the test's name, so it has to be unique in the table and made of letters and digits.
struct ShownCase {
    const char* name;
    std::string line;  // the second line, after "first\n"
    uint32_t offset;
    std::string shown;  // row 2 from column 0, as UTF-8 (the rest blank)
};

// This and the strings below are built at run time and used to build the table, so they must stay
// above it: objects of one source file are initialised in the order they are written.
const std::string kTwoCjk = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文
// Fills columns 0 to 78 of an 80-column row, so that just column 79 is left. A wide character put
// there would need columns 79 and 80 and is replaced by a blank; shifted by one, it has 78 and 79
// and shows whole.
const std::string k79 = std::string(79, 'a');
// A man, a woman and a girl joined by ZWJ: one cluster of six columns,
// which shows as the three side by side.
const std::string kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
// The same three characters without the joiners between them, two columns each.
const std::string kFamilyShown = "\xF0\x9F\x91\xA8\xF0\x9F\x91\xA9\xF0\x9F\x91\xA7";
// Two regional indicators, D and E, which make one cluster of two columns. Shifted by one, the
// half that is left shows as a blank.
const std::string kFlag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // DE

// A cluster cut by an edge leaves blanks for its columns still in view: the family's six columns
// shifted by 2 give four blanks, then x. At the right, 74 + 6 columns just fit in 80 and 75 + 6 do
// not. Tabs stop at multiples of eight before the shift is taken off, so in "ab\tX" the X is at
// column 8 and, shifted by 5, at 3. Some literals are split because a hex escape takes in each hex
// digit after it: "\x9B" followed directly by 31 would be one number too large for a char.
const ShownCase kShownCases[] = {
    {"Accents", "caf\xC3\xA9 Z\xC3\xBCrich", 0, "caf\xC3\xA9 Z\xC3\xBCrich"},
    {"AccentsShifted", "caf\xC3\xA9 Z\xC3\xBCrich", 3, "\xC3\xA9 Z\xC3\xBCrich"},
    {"BoxDrawing", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", 0,
     "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90"},
    {"WideCharacters", kTwoCjk + "x", 0, kTwoCjk + "x"},
    {"WideCutAtTheLeftEdge", kTwoCjk + "x", 1, " \xE6\x96\x87x"},
    {"WideAtTheLeftEdgeWhole", kTwoCjk + "x", 2, "\xE6\x96\x87x"},
    {"WideCutAtTheRightEdge", k79 + kTwoCjk, 0, k79 + " "},
    {"WideAtTheRightEdgeWhole", k79 + kTwoCjk, 1, std::string(78, 'a') + "\xE4\xB8\xAD"},
    {"CombiningMarkWithItsCharacter", "e\xCC\x81x", 0, "e\xCC\x81x"},
    {"CombiningAtTheLeftEdge", "ae\xCC\x81x", 1, "e\xCC\x81x"},
    {"ClusterCutAtTheLeftEdge", kFamily + "x", 2, "    x"},
    {"ClusterAtTheRightEdgeWhole", std::string(74, 'a') + kFamily, 0,
     std::string(74, 'a') + kFamilyShown},
    {"ClusterCutAtTheRightEdge", std::string(75, 'a') + kFamily, 0, std::string(75, 'a')},
    {"FlagCutAtTheLeftEdge", kFlag + "x", 1, " x"},
    {"MarkAloneSitsOnABlank", "\xCC\x81x", 0, " \xCC\x81x"},
    {"ControlsAsStandIns", "\xC3\xA9\x01\x7F", 0, "\xC3\xA9^A^?"},
    {"C1ControlInUtf8ShowsNothing",
     "\xC3\xA9\xC2\x9B"
     "31mx\xC2\x85y",
     0, "\xC3\xA9xy"},
    {"C1OscInUtf8ToItsC1End",
     "a\xC2\x9D"
     "0;t\xC3\x9Ctle\xC2\x9C"
     "b",
     0, "ab"},
    {"GrepsEraseInLine", "\x1B[01;31m\x1B[Kfoo\x1B[m\x1B[K:bar", 0, "foo:bar"},
    {"CursorMovesAndModes", "a\x1B[2J\x1B[H\x1B[?1049l\x1B[5;10Hb", 0, "ab"},
    {"TitleOsc0EndedByBell",
     "a\x1B]0;title\x07"
     "b",
     0, "ab"},
    {"TitleOsc2EndedBySt", "a\x1B]2;caf\xC3\xA9 \xC3\x9C\x1B\\b", 0, "ab"},
    {"HyperlinkShowsItsText", "\x1B]8;;file:///etc/x\x1B\\x\x1B]8;;\x1B\\ y", 0, "x y"},
    {"ClipboardOsc52",
     "a\x1B]52;c;aGVsbG8=\x07"
     "b",
     0, "ab"},
    {"DcsSosPmApcStrings",
     "a\x1BPq#0;2\x1B\\b\x1BXs\x1B\\c\x1B^p\x1B\\d\x1B_a\x07"
     "a\x1B\\e",
     0, "abcde"},
    {"OtherEscSequences",
     "a\x1B(B\x1B"
     "7\x1B=b",
     0, "ab"},
    {"CsiCutShortAtTheEnd", "ab\x1B[31", 0, "ab"},
    {"OscCutShortAtTheEnd", "ab\x1B]0;a title", 0, "ab"},
    {"EscAloneAtTheEnd", "ab\x1B", 0, "ab"},
    {"ControlInsideCsiEndsIt",
     "a\x1B[3\x01"
     "b",
     0, "a^Ab"},
    {"ByteOrderMarkShowsNothing", "\xEF\xBB\xBFtext\xC3\xA9", 0, "text\xC3\xA9"},
    {"NotUtf8IsCodePage437", "caf\xE9 \xC4\xC4", 0, "caf\xCE\x98 \xE2\x94\x80\xE2\x94\x80"},
    {"TabsToTheNextEight", "\tX", 0, "        X"},
    {"TabAfterSevenColumns", "abcdefg\tX", 0, "abcdefg X"},
    {"TabAfterEightColumns", "abcdefgh\tX", 0, "abcdefgh        X"},
    {"TabAfterAWideCharacter", kTwoCjk + "\tX", 0, kTwoCjk + "    X"},
    {"TabCutByTheShift", "ab\tX", 5, "   X"},
    {"ColourEscapesTakeNoColumn", "\x1B[33mcommit\x1B[m \x1B[1;31mab\x1B[0m", 0, "commit ab"},
    {"Overstrike", "N\bNA\bAM\bME\bE _\bl_\bs", 0, "NAME ls"},
    {"BackspaceAloneAsAStandIn", "a\b", 0, "a^H"},
};

// Googletest finds this by the argument's type and names the case in its messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const ShownCase& given, std::ostream* out) {
    *out << given.name;
}

// The fixture is already a googletest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShownLines : public TextOnScreen, public ::testing::WithParamInterface<ShownCase> {};

// What a row shows, without the blanks at its end.
std::string shown_row(int row) {
    std::string shown = row_shown(row);
    // For a row of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

TEST_P(ShownLines, ShowAsTheirCharacters) {
    const ShownCase& given = GetParam();
    // The glyphs at the edges themselves, without the markers of a row cut
    // there (row_cells_tests.cpp has them).
    presentation.marks_cut_rows = false;
    show_at("first\n" + given.line + "\n", given.offset);
    std::string expected = given.shown;
    // The expected text loses its end blanks too, as the row did. The blank that stands for a cut
    // wide character at column 79 is therefore not told apart from an empty cell; what is checked
    // is that no part of the character shows.
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown_row(2), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ShownLines, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextOnScreen, AByteThatIsNotUtf8ShowsAsTheReplacementWhenUtf8IsChosen) {
    presentation.encoding = EncodingSetting::utf8;
    // FFh can't occur in UTF-8, and C3h opens a sequence of two bytes that "(" does not continue.
    // Each gives one replacement character, and the "(" after the broken sequence is kept.
    show_at(
        "first\na\xFF"
        "b\xC3(\n",
        0);
    EXPECT_EQ(shown_row(2),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD(");
    // The text is valid UTF-8, but the chosen code page wins: the two bytes of the ü, C3h and BCh,
    // show as two box-drawing characters.
    presentation.encoding = EncodingSetting::cp437;
    show_at("first\nZ\xC3\xBCrich\n", 0);
    EXPECT_EQ(shown_row(2), "Z\xE2\x94\x9C\xE2\x95\x9Drich") << "code page 437 whatever the bytes";
}

TEST_F(TextOnScreen, RawC1BytesOfAUtf8DocumentAreControlsAndCodePage437sAreLetters) {
    presentation.encoding = EncodingSetting::utf8;
    // 9Bh opens a colour sequence that ends at its m, and 9Dh a title string that ends at 9Ch, so
    // of all this just the é, the x and the y are left.
    show_at(
        "first\n\xC3\xA9\x9B"
        "31mx\x9D"
        "0;title\x9C"
        "y\n",
        0);
    EXPECT_EQ(shown_row(2), "\xC3\xA9xy");
    presentation.encoding = EncodingSetting::cp437;
    show_at(
        "first\n\x9B"
        "31mx\n",
        0);
    EXPECT_EQ(shown_row(2),
              "\xC2\xA2"
              "31mx")
        << "9Bh is the cent sign in code page 437";
}

TEST_F(TextOnScreen, AVeryLongLineShowsItsEndShiftedThere) {
    std::string line;
    // One digit a round, so the line is exactly 100000 bytes and as many columns, and a digit
    // shows its column modulo 10.
    for (int n = 0; line.size() < 100000; ++n)
        line += std::to_string(n % 10);
    // The last 80 columns begin at 99920. The marker takes the first of them, so the row goes on
    // with the text from 99921.
    show_at("first\n" + line + "\n", 100000 - 80);
    EXPECT_EQ(row_text(2), "<" + line.substr(100000 - 79)) << "the marker of the text left";
    // The é adds one column but two bytes, so the shift to the end is one more, 99921, and 78
    // digits stand between the marker and the é.
    show_at("first\n" + line + "\xC3\xA9\n", 100000 - 79);
    EXPECT_EQ(shown_row(2), "<" + line.substr(100000 - 78) + "\xC3\xA9") << "a UTF-8 line as far";
}

// Each line shows as "xy", and the looks expected are those of the y at column 1. The x before it
// stays plain, which shows that a look starts at its escape and not earlier.
struct LooksCase {
    const char* name;
    std::string line;
    uint8_t pc_attr;         // of the cell at column 1 in the PC's palette
    CellLook pc_look;        // and its own look there
    CellLook terminal_look;  // its own look in the terminal's, beside kText
};

void PrintTo(const LooksCase& given, std::ostream* out) {
    *out << given.name;
}

// A colour left as {} is one the line does not name.
CellLook colours(CellColour foreground, CellColour background = {}, uint8_t looks = 0) {
    return {foreground, background, looks};
}
CellLook looks(uint8_t looks) {
    return {{}, {}, looks};
}
// The numbers follow the escapes' order, not the PC's: red is 1 here and 4 in an attribute, yellow
// 3 and 6, blue 4 and 1. The bright ones are 8 to 15, so escape 92 is 10.
constexpr CellColour ansi(uint8_t n) {
    return CellColour::indexed(n);
}

// In the PC's palette a colour lands in the attribute: yellow on the text's blue is 16h. A colour
// of the 256 or an RGB one gives a near PC colour there and is also kept exactly in the look.
// Reverse swaps the halves of 1Fh, and white loses its brightness as a background, giving 71h;
// blink sets the top bit, giving 9Fh. Blue on blue would be 11h, unreadable, and becomes 19h. In
// the terminal's colours the attribute stays the text's, and the look carries the colours
// unswapped with a reverse flag.
const LooksCase kLooksCases[] = {
    {"Plain", "xy", kText, {}, {}},
    {"Yellow", "x\x1B[33my", 0x16, {}, colours(ansi(3))},
    {"BrightAndBackground", "x\x1B[92;41my", 0x4A, {}, colours(ansi(10), ansi(1))},
    {"Of256", "x\x1B[38;5;196my", 0x14, colours(ansi(196)), colours(ansi(196))},
    {"Of256Reversed", "x\x1B[38;5;196;7my", 0x41, colours({}, ansi(196)),
     colours(ansi(196), {}, kLookReverse)},
    {"Rgb", "x\x1B[38;2;255;255;0my", 0x1E, colours(CellColour::rgb(255, 255, 0)),
     colours(CellColour::rgb(255, 255, 0))},
    {"RgbWithColons", "x\x1B[38:2::0:0:170;48:5:2my", 0x21, colours(CellColour::rgb(0, 0, 170)),
     colours(CellColour::rgb(0, 0, 170), ansi(2))},
    {"RgbOutOfRangeNamesNoColour", "x\x1B[38;2;300;0;0my", kText, {}, {}},
    {"BlueOnBlueStaysVisible", "x\x1B[34my", 0x19, {}, colours(ansi(4))},
    {"Reverse", "x\x1B[7my", 0x71, {}, looks(kLookReverse)},
    {"Blink", "x\x1B[5my", 0x9F, {}, looks(kLookBlink)},
    {"Bold", "x\x1B[1my", kText, looks(kLookBold), looks(kLookBold)},
    {"Underline", "x\x1B[4my", kText, looks(kLookUnderline), looks(kLookUnderline)},
    {"ResetByAnEmptySequence", "x\x1B[31;4m\x1B[my", kText, {}, {}},
    {"DefaultColoursAgain", "x\x1B[31;42m\x1B[39;49my", kText, {}, {}},
    {"OverstrikeBold", "xy\by", kText, looks(kLookBold), looks(kLookBold)},
    {"OverstrikeUnderline", "x_\by", kText, looks(kLookUnderline), looks(kLookUnderline)},
    {"OverstrikeBoth", "x_\by\by", kText, looks(kLookUnderline | kLookBold),
     looks(kLookUnderline | kLookBold)},
};

class LineLooks : public TextOnScreen, public ::testing::WithParamInterface<LooksCase> {};

TEST_P(LineLooks, ShowInThePcsAttributesInItsTheme) {
    const LooksCase& given = GetParam();
    use_theme(Theme::pc);
    show_at("first\n" + given.line + "\n", 0);
    EXPECT_EQ(row_shown(2, 0, 2), "xy");
    EXPECT_EQ(attr_at(2, 0), kText);
    EXPECT_EQ(attr_at(2, 1), given.pc_attr);
    EXPECT_EQ(text_at(2, 1).look, given.pc_look);
}

TEST_P(LineLooks, GoBesideTheTextsAttributeInTheTerminalsColours) {
    const LooksCase& given = GetParam();
    show_at("first\n" + given.line + "\n", 0);
    EXPECT_EQ(row_shown(2, 0, 2), "xy");
    // The whole row keeps the text's attribute, coloured cells included, because here a line's
    // colours go in the look alone.
    EXPECT_TRUE(row_has_attr(2, kText));
    EXPECT_EQ(text_at(2, 0).look, CellLook{});
    EXPECT_EQ(text_at(2, 1).look, given.terminal_look);
}

INSTANTIATE_TEST_SUITE_P(Table, LineLooks, ::testing::ValuesIn(kLooksCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextOnScreen, InThePcsPaletteTheBarAndTaggedLinesKeepTheirColours) {
    use_theme(Theme::pc);
    // Shows as "commit link": the yellow word is in columns 0 to 5, the blank in 6 and the
    // underlined word in 7 to 10, so column 8 is inside the link.
    const std::string coloured = "\x1B[33mcommit\x1B[m \x1B[4mlink\x1B[m";
    show_at(coloured + "\nsecond\n", 0);
    EXPECT_EQ(shown_row(1), "commit link");
    EXPECT_TRUE(row_has_attr(1, kBar)) << "the bar's colour over the line's";
    EXPECT_EQ(text_at(1, 8).look, looks(kLookUnderline)) << "underline is no colour";

    // Makes the second line current, so that row 1 shows the first line without the bar.
    line_down();
    EXPECT_EQ(attr_at(1, 0), 0x16) << "its own colours again once the bar has gone";
    EXPECT_EQ(attr_at(1, 6), kText);
    set_tagged(document.first_line, true);
    // The tag is set directly on the line, not by a command, so the test paints the window itself
    // before it reads the row.
    paint_window();
    EXPECT_TRUE(row_has_attr(1, palette.attr_tagged));
}

TEST_F(TextOnScreen, InTheTerminalsColoursTheBarKeepsTheLinesColoursAndTaggedLinesTheirOwn) {
    show_at("\x1B[33mcommit\x1B[m \x1B[4mlink\x1B[m\nsecond\n", 0);
    EXPECT_TRUE(row_has_attr(1, kBar));
    EXPECT_EQ(text_at(1, 0).look, colours(ansi(3))) << "yellow under the bar's reverse video";
    EXPECT_EQ(text_at(1, 8).look, looks(kLookUnderline));

    line_down();
    EXPECT_TRUE(row_has_attr(1, kText));
    EXPECT_EQ(text_at(1, 0).look, colours(ansi(3)));
    set_tagged(document.first_line, true);
    paint_window();
    EXPECT_TRUE(row_has_attr(1, palette.attr_tagged));
    // The yellow gives way to the tag's colours, while the underline, checked next, stays.
    EXPECT_EQ(text_at(1, 0).look, CellLook{}) << "a tagged line in its own colours";
    EXPECT_EQ(text_at(1, 8).look, looks(kLookUnderline));
}

TEST_F(TextOnScreen, MonochromeShowsIntensityAndUnderlineButNoColours) {
    use_mono_palette();
    // The red is still on at the b, so its 0Fh comes from bold alone, which sets the intensity bit
    // of 07h. The 0 in the next two sequences clears what came before, so u is just underlined and
    // v just reversed, 70h.
    show_at("first\n\x1B[31mr\x1B[1mb\x1B[0;4mu\x1B[0;7mv\n", 0);
    EXPECT_EQ(attr_at(2, 0), 0x07);
    EXPECT_EQ(attr_at(2, 1), 0x0F);
    EXPECT_EQ(attr_at(2, 2), 0x07);
    EXPECT_EQ(text_at(2, 2).look, looks(kLookUnderline));
    EXPECT_EQ(attr_at(2, 3), 0x70);
}

TEST_F(TextOnScreen, AMarkCoversTheCellsOfItsBytesALaterOneOverAnEarlier) {
    show_at("x" + kTwoCjk + "\ty\n", 0);
    // Room for the 16 cells asked of line_cells below.
    std::vector<TextCell> cells(16);
    // Marks count bytes, cells count columns. The x is byte 0, the wide characters are bytes 1 to
    // 3 and 4 to 6, the tab is 7 and the y is 8; on the screen they take columns 0, 1 to 2, 3 to
    // 4, 5 to 7 and 8. The first mark covers bytes 4 to 7, so columns 3 to 7, and the second then
    // takes 5 to 7 from it.
    const CellMark marks[] = {{4, 4, 0x60}, {7, 1, 0x6E}};  // 文 and the tab; the tab
    line_cells(document.first_line, 0, 16, kText, marks, cells.data());
    EXPECT_EQ(cells[2].attr, kText);
    EXPECT_EQ(cells[3].attr, 0x60);
    EXPECT_EQ(cells[4].attr, 0x60);
    EXPECT_EQ(cells[5].attr, 0x6E) << "the tab's first blank";
    EXPECT_EQ(cells[7].attr, 0x6E) << "the tab's last blank";
    EXPECT_EQ(cells[8].attr, kText);
    EXPECT_EQ(cells[8].ch, 'y');
}

TEST_F(TextOnScreen, DisplayColumnsCountCellsNotBytes) {
    // Each case gives the column where the character at a byte offset starts. In é, two wide
    // characters and x, the bytes start at 0, 2, 5 and 8 and the columns at 0, 1, 3 and 5; offset
    // 9 is the line's end, column 6. An offset inside an escape gives the column of the text after
    // it, and the bytes of an overstrike count as the one cell they make.
    const struct {
        std::string line;
        uint32_t byte_offset;
        uint64_t column;
    } cases[] = {
        {"abc", 2, 2},
        {"a\tb", 2, 8},
        {"\xC3\xA9" + kTwoCjk + "x", 2, 1},
        {"\xC3\xA9" + kTwoCjk + "x", 5, 3},
        {"\xC3\xA9" + kTwoCjk + "x", 9, 6},
        {"\x1B[1mab", 1, 0},
        {"\x1B[1mab", 5, 1},
        {"N\bNA\bA", 3, 1},
        {"e\xCC\x81x", 3, 1},
        {kFamily + "x", 4, 0},  // inside the cluster: where it starts
        {kFamily + "x", 18, 6},
        {"a\x01"
         "b",
         2, 3},  // after a stand-in of two cells
    };
    for (const auto& [line, byte_offset, column] : cases) {
        show_at(line + "\n", 0);
        EXPECT_EQ(display_column(document.first_line, byte_offset), column)
            << line << " at " << byte_offset;
    }
}

TEST_F(TextOnScreen, CtrlRightAndCtrlLeftShiftByHalfTheWidth) {
    show_at("first\n" + std::string(200, 'w') + "\n", 0);
    shift_right_half();
    EXPECT_EQ(view.h_offset, 40u);
    // The top row shows the shift as a column number.
    EXPECT_EQ(row_text(0, 9, 5), "C#40 ");
    shift_right_half();
    shift_left_half();
    shift_left_half();
    // One step left more than were made to the right: the shift is unsigned and must stop at 0,
    // not wrap to a huge column.
    shift_left_half();
    EXPECT_EQ(view.h_offset, 0u);
}

}  // namespace
