// The found text of a search in the modern presentation: the shift that
// brings it into view, the columns its mark covers, and through the whole
// program the mark in its own colour after F3, F4, Shift-F3, Shift-F4, /,
// ?, n and N, kept until the next move; every other match on the shown rows
// in the matches' colour while the search stands, ALT-M switching them off
// and on; the classic presentation marks nothing and shifts nothing.
#include "viewer/search/match_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kText = 0x1F;
constexpr uint8_t kBar = 0x4F;
// Colour of a match other than the found one. It shows on the bar's row too, so that row can hold
// kBar, kMatch and kFound side by side.
constexpr uint8_t kMatch = 0x60;
constexpr uint8_t kFound = 0x6E;

// One call of shift_showing on a screen 80 columns wide. first and end are text columns with end
// exclusive, which is why 75 to 80 still fits at shift 0; shift is the one in force before the
// call and shown_at the one expected back.
struct ShiftCase {
    const char* name;
    uint32_t first, end;
    uint32_t shift;
    uint32_t shown_at;
};

// To the right, the shift is the smallest step of five that brings the last column in: 81 - 80 = 1
// gives 5, and 305 - 80 = 225 is a step already. To the left, or when the text is wider than the
// screen, first is rounded down to a step, so 12 gives 10 and 103 gives 100. A text already in
// view leaves the shift alone.
const ShiftCase kShiftCases[] = {
    {"InView", 10, 15, 0, 0},
    {"AtTheRightEdge", 75, 80, 0, 0},
    {"PastTheRightEdge", 300, 305, 0, 225},
    {"OneColumnPast", 76, 81, 0, 5},
    {"LeftOfTheShownColumns", 3, 8, 10, 0},
    {"LeftByLessThanAStep", 12, 17, 20, 10},
    {"WiderThanTheScreen", 103, 300, 0, 100},
    {"ShiftedInView", 120, 125, 100, 100},
    {"FarBeyondTheClassicShift", 40000, 40005, 0, 39925},
};

class ShiftShowing : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftShowing, MovesByStepsOfFiveJustSoFarThatTheTextShows) {
    const ShiftCase& row = GetParam();
    // The modern presentation's shift, whatever a test before left.
    presentation = kModernPresentation;
    EXPECT_EQ(shift_showing(row.first, row.end, row.shift, 80), row.shown_at);
}

INSTANTIATE_TEST_SUITE_P(Table, ShiftShowing, ::testing::ValuesIn(kShiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FoundText : public Modern<ProgramTest> {
  protected:
    // Only queues the keys. Nothing handles them until view() runs the program, so they take
    // effect in the order in which a test calls push and search.
    void push(const std::vector<BiosKey>& keys) {
        for (BiosKey key : keys)
            host.push_key(key);
    }
    void search(BiosKey key, const std::string& typed) {
        host.push_keys({key, ctrl_end});
        host.type(typed);
        host.push_key(enter);
    }
    // The document: numbered lines, line 20 with "needle" at column 300 and
    // line 30 with "Needle" at column 10.
    void view() {
        std::string text;
        for (int n = 1; n <= 60; ++n) {
            std::string line = "line " + std::to_string(n);
            if (n == 20) line += std::string(300 - line.size(), '.') + "needle.";
            if (n == 30) line += std::string(10 - line.size(), '.') + "Needle";
            text += line + "\n";
        }
        run_korvane_until_keys_run_out({write_file("doc.txt", text)});
    }
    // The columns of the row in the found text's colour, as a range.
    static std::pair<int, int> marked_on(int row, uint8_t attr = kFound) {
        // first stays -1 when no column has the colour, so a bare row gives {-1, 0}. count adds up
        // the columns of that colour, whether or not there are gaps between them.
        int first = -1;
        int count = 0;
        for (int col = 0; col < 80; ++col) {
            if (attr_at(row, col) != attr) continue;
            if (first < 0) first = col;
            ++count;
        }
        return {first, count};
    }
    // Looks for the found text's colour only. Other matches may still stand in kMatch while this
    // returns true.
    static bool nothing_marked() {
        for (int row = 0; row < 25; ++row) {
            if (marked_on(row).second != 0) return false;
        }
        return true;
    }
    std::string shift_shown() const { return row_text(0, 9, 6); }
};

TEST_F(FoundText, BeyondTheShownColumnsIsShiftedIntoViewAndMarked) {
    search(f3, "NEEDLE");
    view();
    // needle covers columns 300 to 305, so the shift must be at least 306 - 80 = 226, which rounds
    // up to 230. The text then starts at screen column 300 - 230 = 70.
    EXPECT_EQ(shift_shown(), "C#230 ");
    EXPECT_EQ(row_text(1, 70, 7), "needle.");
    EXPECT_EQ(marked_on(1), (std::pair{70, 6}));
    EXPECT_EQ(row_text(1, 0, 1), "<") << "the line goes on to the left";
    EXPECT_TRUE(row_has_attr(1, kBar, 1, 69));
    EXPECT_EQ(marked_on(2).second, 0);
}

TEST_F(FoundText, ShiftedBackWhenItLiesLeftOfTheShownColumns) {
    push({right, right, right});
    search(f3, "needle");
    push({f4});  // line 30, at column 10
    view();
    // Shift 10 would put the N on screen column 0, where the < marker stands, so the shift goes
    // one step further back and the text starts at 10 - 5 = 5.
    EXPECT_EQ(shift_shown(), "C#5   ") << "clear of the marker at the left edge";
    EXPECT_EQ(row_text(1, 0, 11), "<0...Needle");
    EXPECT_EQ(marked_on(1), (std::pair{5, 6}));
}

TEST_F(FoundText, EachSearchKeyMarksWhatItFound) {
    struct Row {
        const char* name;
        const char* start;  // the line to begin on, as ALT-L takes it
        std::vector<BiosKey> keys;
        const char* typed;  // after each key that asks
        int line;
    };
    const BiosKey slash = *bios_key_for_char('/');
    const BiosKey question = *bios_key_for_char('?');
    const BiosKey small_n = *bios_key_for_char('n');
    const BiosKey capital_n = *bios_key_for_char('N');
    const Row rows[] = {
        {"F3", "1", {f3}, "line 4", 4},
        {"F4", "1", {f3, f4}, "line 4", 40},
        {"ShiftF3", "55", {shift_f3}, "line 4", 49},
        {"ShiftF4", "55", {shift_f3, shift_f4}, "line 4", 48},
        {"Slash", "1", {slash}, "ine 5", 5},
        {"SlashThenN", "1", {slash, small_n}, "ine 5", 50},
        {"Question", "55", {question}, "ine 5", 54},
        {"QuestionThenN", "55", {question, small_n}, "ine 5", 53},
        {"SlashThenCapitalN", "55", {slash, capital_n}, "ine 5", 54},
        {"QuestionThenCapitalN", "55", {question, capital_n}, "ine 5", 55},
    };
    for (const Row& row : rows) {
        free_document();
        reset_layers(config());
        // Each row gets a host of its own, so keys left over from one row cannot reach the next.
        // The fixture's host is put back at the end of the pass, before script is destroyed.
        ScriptedHost script;
        install_host(&script);
        script.push_key(alt_l);
        script.type(row.start);
        script.push_key(enter);
        for (BiosKey key : row.keys) {
            script.push_key(key);
            if (key == f3 || key == shift_f3 || key == slash || key == question) {
                script.type(row.typed);
                script.push_key(enter);
            }
        }
        run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(60))});
        const std::string line = "line " + std::to_string(row.line);
        EXPECT_EQ(row_text(1, 0, static_cast<int>(line.size()) + 1), line + " ") << row.name;
        const int pattern = static_cast<int>(std::string(row.typed).size());
        EXPECT_EQ(marked_on(1), (std::pair{6 - pattern, pattern})) << row.name;
        install_host(&host);
    }
}

TEST_F(FoundText, StaysUntilTheNextMove) {
    search(f3, "line 7");
    push({f1, esc});  // the help window and back
    push({right, left});
    host.push_resize({30, 100});
    view();
    EXPECT_EQ(marked_on(1), (std::pair{0, 6})) << "help, a shift and a resize keep it";
}

TEST_F(FoundText, GoesWithTheBarOrTheWindow) {
    struct Move {
        const char* name;
        std::vector<BiosKey> keys;
    };
    const Move moves[] = {
        {"Down", {down}},
        {"Up", {up}},
        {"PgDn", {page_down}},
        {"Home", {home}},
        {"End", {end}},
        {"j", {*bios_key_for_char('j')}},
        {"AltL", {alt_l, *bios_key_for_char('9'), enter}},
    };
    for (const Move& move : moves) {
        free_document();
        reset_layers(config());
        ScriptedHost script;
        install_host(&script);
        script.push_keys({down, down, f3});
        script.type("line 5");
        script.push_key(enter);
        for (BiosKey key : move.keys)
            script.push_key(key);
        run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(60))});
        EXPECT_TRUE(nothing_marked()) << move.name;
        install_host(&host);
    }
}

TEST_F(FoundText, UpOnTheFirstLineMovesNothingAndKeepsIt) {
    search(f3, "line 1");
    push({up});
    view();
    EXPECT_EQ(marked_on(1), (std::pair{0, 6}));
    EXPECT_TRUE(row_has_attr(1, kBar, 6, 74));
}

TEST_F(FoundText, AfterDownTheRowShowsTheTextAsAMatchAgain) {
    search(f3, "line 7");
    push({down});
    view();
    EXPECT_EQ(row_text(1, 0, 7), "line 7 ");
    EXPECT_TRUE(row_has_attr(1, kMatch, 0, 6));
    EXPECT_TRUE(row_has_attr(1, kText, 6, 74));
    EXPECT_TRUE(text_row_is(2, "line 8", kBar));
}

TEST_F(FoundText, EveryMatchOnTheShownRowsIsMarkedTheFoundOneItsOwnWay) {
    search(*bios_key_for_char('/'), "ne [2-5]$");
    view();
    // Lines 2 to 5 each hold one match; line 2 is the one found.
    EXPECT_EQ(marked_on(1), (std::pair{2, 4}));
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(marked_on(row, kMatch), (std::pair{2, 4})) << row;
    EXPECT_EQ(marked_on(5, kMatch), (std::pair{-1, 0})) << "line 6 holds no match";
}

TEST_F(FoundText, ARowWithSeveralMatchesMarksThemAll) {
    free_document();
    reset_layers(config());
    install_host(&host);
    search(*bios_key_for_char('/'), "a+b");
    // The search finds ab at columns 2 and 3. The other two matches, at 5 to 7 and at 11 and 12,
    // add up to the 5 columns counted from column 5.
    run_korvane_until_keys_run_out({write_file("doc.txt", "x ab aab b ab\nab\n")});
    EXPECT_EQ(marked_on(1), (std::pair{2, 2}));
    EXPECT_EQ(marked_on(1, kMatch), (std::pair{5, 5})) << "aab and ab";
    EXPECT_EQ(attr_at(1, 9), kBar) << "the b alone is no match";
    EXPECT_EQ(marked_on(2, kMatch), (std::pair{0, 2}));
}

TEST_F(FoundText, AltMSwitchesTheMatchesOffAndOn) {
    std::vector<int> marked_on_row_10;
    host.before_key = [&](int) { marked_on_row_10.push_back(marked_on(10, kMatch).second); };
    search(f3, "line 1");
    push({down, alt_m, alt_m});
    view();
    // Line 10, on row 10, holds a match: after the search, the move, ALT-M
    // and ALT-M again.
    ASSERT_EQ(marked_on_row_10.size(), 13u);
    EXPECT_EQ(marked_on_row_10[10], 6);
    EXPECT_EQ(marked_on_row_10[11], 0) << "off";
    EXPECT_EQ(marked_on_row_10[12], 6) << "on again";
}

TEST_F(FoundText, MonochromeMarksItInReverseVideo) {
    free_document();
    PcConfig mono = config();
    // The setting has to be in the configuration before reset_layers takes it.
    mono.environment["MONO"] = "";
    reset_layers(mono);
    install_host(&host);
    search(f3, "line 7");
    view();
    EXPECT_TRUE(row_has_attr(1, 0x70, 0, 6));
    EXPECT_TRUE(row_has_attr(1, 0x0F, 6, 74));
}

TEST_F(FoundText, ClassicNeitherMarksNorShifts) {
    presentation = kClassicPresentation;
    search(f3, "needle");
    view();
    // needle lies at column 300, far outside the 80 columns shown, yet the shift stays 0.
    EXPECT_EQ(shift_shown(), "C#0   ");
    EXPECT_TRUE(nothing_marked());
    EXPECT_TRUE(row_has_attr(1, kBar));
}

}  // namespace
