// The mouse in the modern presentation, through the whole program: the
// wheel moves the bar three lines, a press on a text row puts the bar there,
// a press on the key bar presses the key named under it; releases, the
// other buttons, the status line and a report while a pop-up is open do
// nothing, and the classic presentation ignores the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/key_bar.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kBar = 0x4F;

MouseReport press(int row, int col, MouseButton button = MouseButton::left) {
    return {button, true, static_cast<uint8_t>(row), static_cast<uint8_t>(col)};
}

MouseReport wheel(MouseButton direction) {
    return press(10, 40, direction);
}

class MouseCommands : public Modern<ProgramTest> {
  protected:
    void view() { run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(100))}); }
    std::string status_line_no() const { return row_text(0, 0, 9); }
};

TEST_F(MouseCommands, TheWheelMovesTheBarThreeLines) {
    host.push_mouse(wheel(MouseButton::wheel_down));
    host.push_mouse(wheel(MouseButton::wheel_down));
    host.push_mouse(wheel(MouseButton::wheel_up));
    view();
    EXPECT_EQ(status_line_no(), "L#4      ");
    EXPECT_TRUE(text_row_is(4, "line 4", kBar));
}

TEST_F(MouseCommands, TheWheelScrollsAtTheEdgesAsDownDoes) {
    for (int notch = 0; notch < 9; ++notch)
        host.push_mouse(wheel(MouseButton::wheel_down));
    view();
    EXPECT_EQ(status_line_no(), "L#28     ");
    EXPECT_TRUE(text_row_is(23, "line 28", kBar));
    EXPECT_TRUE(text_row_is(1, "line 6", 0x1F));
}

TEST_F(MouseCommands, APressOnATextRowPutsTheBarOnItsLine) {
    host.push_key(page_down);  // lines 23 to 45
    host.push_mouse(press(5, 30));
    view();
    EXPECT_EQ(status_line_no(), "L#27     ");
    EXPECT_TRUE(text_row_is(5, "line 27", kBar));
    EXPECT_TRUE(text_row_is(1, "line 23", 0x1F));
}

TEST_F(MouseCommands, WhatIsNoPressOnALineDoesNothing) {
    host.push_key(end);  // lines 78 to 100, the marker below them
    host.push_key(page_down);
    host.push_key(down);
    const std::vector<MouseReport> reports = {
        {MouseButton::left, false, 5, 3},  // a release
        press(5, 3, MouseButton::right),
        press(5, 3, MouseButton::middle),
        press(0, 3),   // the status line
        press(24, 7),  // the key bar's blank between two keys
    };
    for (const MouseReport& report : reports)
        host.push_mouse(report);
    view();
    EXPECT_EQ(status_line_no(), "L#79     ");
    EXPECT_TRUE(text_row_is(2, "line 79", kBar));
}

TEST_F(MouseCommands, APressBelowTheEndOfTheDocumentDoesNothing) {
    host.push_key(end);
    host.push_key(page_down);
    host.push_mouse(press(23, 0));
    run_korvane_until_keys_run_out({write_file("doc.txt", numbered_lines(10))});
    EXPECT_EQ(status_line_no(), "L#1      ");
    EXPECT_TRUE(text_row_is(1, "line 1", kBar));
}

TEST_F(MouseCommands, APressOnTheKeyBarPressesTheKeyNamedThere) {
    host.push_mouse(press(24, 3));  // F1=HELP
    view();
    EXPECT_EQ(row_text(0, 19, 21), "[KORVANE HELP WINDOW]");
}

TEST_F(MouseCommands, AReportWhileAPopupIsOpenIsDropped) {
    host.push_key(f1);
    host.push_mouse(wheel(MouseButton::wheel_down));
    host.push_mouse(press(5, 5));
    host.push_key(esc);  // closes the help window
    view();
    EXPECT_EQ(status_line_no(), "L#1      ");
    EXPECT_TRUE(text_row_is(1, "line 1", kBar));
}

TEST_F(MouseCommands, TheMouseEndsFollowingAsAKeyDoes) {
    host.push_key(*bios_key_for_char('F'));
    host.push_mouse(wheel(MouseButton::wheel_up));
    view();
    EXPECT_EQ(row_text(0).find("FOLLOWING"), std::string::npos);
    EXPECT_EQ(status_line_no(), "L#97     ") << "and the wheel moves the bar";
}

TEST_F(MouseCommands, ClassicIgnoresTheMouse) {
    presentation = kClassicPresentation;
    host.push_mouse(wheel(MouseButton::wheel_down));
    host.push_mouse(press(5, 5));
    host.push_mouse(press(24, 3));
    view();
    EXPECT_EQ(status_line_no(), "L#1      ");
    EXPECT_TRUE(text_row_is(1, "line 1", kBar));
}

// The key bar's words on a screen of 132 columns.
class KeyBarWords : public Modern<ViewerTest> {
  protected:
    PcConfig config() const override { return {.rows_minus_one = 42, .cols = 132}; }
};

TEST_F(KeyBarWords, NameTheKeyUnderEachColumn) {
    fill_screen_lines();
    ASSERT_EQ(view.key_bar_line.substr(0, 109),
              "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX "
              "ALT-L=GOTO-LINE SHIFT-F3=FIND-BACK ALT-W=WRAP");
    const std::pair<int, std::optional<KeyCode>> columns[] = {
        {0, key_f1},        {6, key_f1},         {7, std::nullopt},   {8, key_f2},
        {42, key_f10},      {52, key_alt_i},     {62, key_alt_i},     {64, key_alt_l},
        {80, key_shift_f3}, {97, key_shift_f3},  {98, std::nullopt},  {99, key_alt_w},
        {108, key_alt_w},   {109, std::nullopt}, {131, std::nullopt},
    };
    for (const auto& [col, key] : columns)
        EXPECT_EQ(key_named_at(col), key) << "column " << col;
}

}  // namespace
