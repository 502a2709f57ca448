// ALT-L, the go-to-line prompt: what typed text names (a line number, a
// share of the document, or nothing), the prompt in the search prompt's
// window, and the line it gives for each kind of input.
#include "viewer/commands/go_to_line.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

// One row for line_number_for(), which needs no screen: the typed text, the number of lines in the
// document and the line expected. The later tests drive go_to_line() itself, which hands back the
// typed text, and turn that text into a line with the same function.
struct TargetCase {
    const char* typed;
    uint32_t lines;
    uint32_t line;  // 0: no line named
};

const TargetCase kTargetCases[] = {
    {"1", 100, 1},
    {"100", 100, 100},
    {"101", 100, 100},  // past the end: the last line
    {"99999999999999999999", 100, 100},
    {"0", 100, 1},
    {"  42 ", 100, 42},
    {"007", 100, 7},
    {"0%", 100, 1},
    {"50%", 10000, 5000},
    {"50%", 3, 2},  // the line that holds the middle of the document
    {"100%", 10000, 10000},
    {"150%", 10000, 10000},
    {"12.5%", 1000, 125},
    {"0.1%", 1'500'000, 1500},
    {"33.333%", 3, 1},
    {"7.%", 100, 7},
    {"1%", 1, 1},
    {"5", 0, 0},  // no lines
    {"", 100, 0},
    {"abc", 100, 0},
    {"12x", 100, 0},
    {"%", 100, 0},
    {"5 0", 100, 0},
    {"-3", 100, 0},
    {"+3", 100, 0},
    {"1.5", 100, 0},
    {"50%%", 100, 0},
    {"1.2345%", 100, 0},
    {".5%", 100, 0},
    {"x%", 100, 0},
};

class LineNumberFor : public ::testing::TestWithParam<TargetCase> {};

TEST_P(LineNumberFor, NamesALineOfTheDocumentOrNone) {
    const TargetCase& row = GetParam();
    const std::optional<uint32_t> line = line_number_for(row.typed, row.lines);
    // Lines count from 1, so 0 is free to stand for no line.
    EXPECT_EQ(line.value_or(0), row.line) << "\"" << row.typed << "\" of " << row.lines;
}

INSTANTIATE_TEST_SUITE_P(Table, LineNumberFor, ::testing::ValuesIn(kTargetCases));

class GoToLine : public ViewerTest {};

TEST_F(GoToLine, PromptOpensInTheSearchPromptsWindowWithAnEmptyField) {
    show_document(numbered_lines(30));
    run_until_keys_run_out([] { go_to_line(); });
    EXPECT_NE(row_text(1).find("[ENTER LINE NUMBER OR PERCENT]"), std::string::npos);
    EXPECT_NE(row_text(3).find("[ESC TO ABORT--ENTER TO ACCEPT]"), std::string::npos);
    EXPECT_EQ(row_text(2, 1, 20), std::string(20, ' '));
    EXPECT_TRUE(row_has_attr(2, palette.attr_prompt, 0, 80));
    EXPECT_EQ(row_text(0, 11, 3), "1  ");  // the field's column counter
}

struct PromptCase {
    const char* name;
    const char* typed;
    BiosKey ending;
    uint32_t line;  // 0: none
    bool says_no_line;
};

// Only Enter accepts here, unlike the file-name prompt, where F1 does too. An empty field gives no
// line without a message; text that names no line gets one.
const PromptCase kPromptCases[] = {
    {"FirstLine", "1", bios_keys::enter, 1, false},
    {"LastLine", "10000", bios_keys::enter, 10000, false},
    {"PastTheEnd", "20000", bios_keys::enter, 10000, false},
    {"Zero", "0", bios_keys::enter, 1, false},
    {"ZeroPercent", "0%", bios_keys::enter, 1, false},
    {"HalfWay", "50%", bios_keys::enter, 5000, false},
    {"HundredPercent", "100%", bios_keys::enter, 10000, false},
    {"Rubbish", "line 5", bios_keys::enter, 0, true},
    {"NothingTyped", "", bios_keys::enter, 0, false},
    {"Escaped", "5000", bios_keys::esc, 0, false},
    {"EndedByAnotherKey", "5000", bios_keys::f3, 0, false},
};

class GoToLineTyped : public ViewerTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(GoToLineTyped, GivesTheLineNamedAndLeavesTheScreenAsItWas) {
    const PromptCase& row = GetParam();
    show_document(numbered_lines(10000));
    make_current(300);
    view.top_line = view.cur_line;
    paint_window();
    paint_status();
    const ScreenShot before = take_screen_shot();
    host.type(row.typed);
    host.push_key(row.ending);
    bool message_shown = false;
    if (row.says_no_line) {
        // The message waits for a key of its own, so this row needs one more than the others.
        host.push_key(bios_keys::space);  // the message's key
        host.before_key = [&](int keys_read) {
            if (keys_read == static_cast<int>(std::string(row.typed).size()) + 1) {
                const std::string message =
                    "Not a line number or percent - Press a key to continue";
                message_shown = row_text(2, 1, static_cast<int>(message.size())) == message;
            }
        };
    }
    const std::optional<std::string> named = go_to_line();
    // The table expects a line just where text comes back, so the inner result is there to be read
    // whenever named is set.
    EXPECT_EQ(named ? *line_number_for(*named, document.line_total) : 0, row.line);
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_EQ(message_shown, row.says_no_line);
    EXPECT_EQ(line_no_of(view.cur_line), 300u) << "the command loop moves to the line";
    // The status line's column counter aside, the screen is back.
    paint_status();
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

INSTANTIATE_TEST_SUITE_P(Table, GoToLineTyped, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty document has no line to go to: the call returns before it opens the window or reads a
// key.
TEST_F(GoToLine, DocumentWithoutLinesAsksNothing) {
    show_document("");
    const ScreenShot before = take_screen_shot();
    EXPECT_FALSE(go_to_line());
    EXPECT_EQ(host.keys_read(), 0);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

}  // namespace
