// A number typed before a key in the modern presentation, through the whole
// program: a count for the moves (5j, 5 space, 5d), a line number for g and
// G, a share for p and %; on the key bar's row while it is typed, and gone
// with the key after it, whatever that key is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kBar = 0x4F;
constexpr uint8_t kText = 0x1F;
constexpr uint8_t kTagged = 0x70;
constexpr char kKeyBar[] = "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX";

class NumberTyped : public Modern<ProgramTest> {
  protected:
    // Runs the program on 200 numbered lines, the keys typed as the text
    // says (one key a character; the names in the vector as they are),
    // until the keys run out.
    void view_after(const std::vector<BiosKey>& keys) {
        for (BiosKey key : keys)
            host.push_key(key);
        run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(200))});
    }
    // The window shows line `top` on row 1 and the bar on line `bar`.
    ::testing::AssertionResult shows(int top, int bar) const {
        const int bar_row = kFirstTextRow + bar - top;
        if (row_text(1, 0, 9) != fitted("line " + std::to_string(top), 9))
            return ::testing::AssertionFailure() << "row 1 shows " << row_text(1, 0, 9);
        return text_row_is(bar_row, "line " + std::to_string(bar), kBar);
    }
};

std::vector<BiosKey> typed(const std::string& text) {
    std::vector<BiosKey> keys;
    for (char ch : text)
        keys.push_back(*bios_key_for_char(static_cast<uint8_t>(ch)));
    return keys;
}

std::vector<BiosKey> operator+(std::vector<BiosKey> keys, const std::vector<BiosKey>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

struct CountCase {
    const char* name;
    std::vector<BiosKey> keys;
    int top;  // the line on row 1 afterwards
    int bar;  // the line with the bar
};

// 23 text rows; d and u move by 11 lines unless a count said otherwise.
const CountCase kCountCases[] = {
    {"FiveJMovesTheBarFiveLines", typed("5j"), 1, 6},
    {"CountedDownArrowAndEnterToo",
     typed("2") + std::vector{down} + typed("3") + std::vector{enter}, 1, 6},
    {"ThirtyJScrollsTheBarToTheLastRow", typed("30j"), 9, 31},
    {"PastTheEndStopsAtTheLastLine", typed("999j"), 178, 200},
    {"FiveKFromTheLastRowMovesTheBarUp", typed("30j5k"), 9, 26},
    {"FortyKScrollsTheBarToTheFirstRow", typed("100g40k"), 60, 60},
    {"CountedEAndYAreJAndK", typed("7e2y"), 1, 6},
    {"FiveSpaceShowsTheWindowFiveLinesOn", typed("5 "), 6, 6},
    {"CountedFAndCtrlFToo", typed("5f") + typed("\x06") + typed("2\x06"), 30, 30},
    {"FiveBShowsItFiveLinesBack", typed("100g5b"), 95, 95},
    {"LineNumberBeforeSmallG", typed("123g"), 123, 123},
    {"LineNumberBeforeCapitalG", typed("77G"), 77, 77},
    {"LineNumberPastTheEndIsTheLast", typed("9999g"), 200, 200},
    {"LineZeroIsTheFirst", typed("50g0g"), 1, 1},
    {"FiftyPIsHalfway", typed("50p"), 100, 100},
    {"PerCentSignAsP", typed("25%"), 50, 50},
    {"ShareWithDecimals", typed("12.5p"), 25, 25},
    {"PWithoutCountIsTheStart", typed("50gp"), 1, 1},
    {"DIsHalfAPage", typed("d"), 12, 12},
    {"UIsHalfAPageBack", typed("100gu"), 89, 89},
    {"CtrlDAndCtrlUAsDAndU", typed("\x04\x04\x15"), 12, 12},
    {"CountBeforeDIsItsSizeFromThenOn", typed("5dd"), 11, 11},
    {"CountBeforeUIsDsSizeToo", typed("3u100gd"), 103, 103},
    {"PointInALineNumberEndsItsWholePart", typed("12.7g"), 12, 12},
    {"ZeroAfterADigitIsPartOfTheCount", typed("10j"), 1, 11},
    // 0 is the key to a line's start.
    {"ZeroAloneIsNoCount", typed("30j0j"), 10, 32},
};

class CountedKey : public NumberTyped, public ::testing::WithParamInterface<CountCase> {};

}  // namespace

TEST_P(CountedKey, MovesAsTheCountSays) {
    view_after(GetParam().keys);
    EXPECT_TRUE(shows(GetParam().top, GetParam().bar));
    EXPECT_TRUE(text_row_is(key_bar_row(), kKeyBar, palette.attr_status)) << "the count is gone";
}

INSTANTIATE_TEST_SUITE_P(Table, CountedKey, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberTyped, ShowsOnTheKeyBarsRowWhileItIsTyped) {
    view_after(typed("12.5"));
    EXPECT_TRUE(text_row_is(key_bar_row(), "12.5", palette.attr_status));
    EXPECT_TRUE(shows(1, 1)) << "nothing moved yet";
}

TEST_F(NumberTyped, BackspaceTakesADigitBack) {
    view_after(typed("123") + std::vector{backspace} + typed("j"));
    EXPECT_TRUE(shows(1, 13));
}

TEST_F(NumberTyped, EscDropsTheCountWithoutEndingAndTheNextKeyIsUncounted) {
    view_after(typed("12") + std::vector{esc} + typed("j"));
    EXPECT_TRUE(shows(1, 2));
    EXPECT_TRUE(text_row_is(key_bar_row(), kKeyBar, palette.attr_status));
}

TEST_F(NumberTyped, AKeyThatTakesNoCountDropsItAndDoesWhatItDoes) {
    view_after(typed("5x") + typed("j") + typed("5") + std::vector{right} + typed("j"));
    EXPECT_EQ(row_text(0, 0, 14), "L#3      C#5  ");
    EXPECT_TRUE(text_row_is(key_bar_row(), kKeyBar, palette.attr_status));
}

TEST_F(NumberTyped, CountedMovesTagAsTheBarGoes) {
    view_after(std::vector{alt_t} + typed("5j2k"));
    for (int line = 1; line <= 4; ++line)
        EXPECT_TRUE(text_row_is(line, "line " + std::to_string(line), kTagged)) << line;
    EXPECT_TRUE(text_row_is(5, "line 5", kText)) << "left behind towards the anchor";
    EXPECT_EQ(row_text(0, 0, 9), "L#4      ");
}

TEST_F(NumberTyped, ClassicHasNoCount) {
    presentation = kClassicPresentation;
    view_after(typed("5") + std::vector{down});
    EXPECT_TRUE(shows(1, 2));
    EXPECT_EQ(row_text(key_bar_row(), 0, 12), "F1=HELP F2=N");
}
