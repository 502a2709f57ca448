// The file-name prompt in its three modes and the splash screen at start-up,
// on the scripted host.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios_keys.h"
#include "screen/keyboard.h"
#include "tests/viewer/popup_fixture.h"
#include "viewer/file_prompt.h"
#include "viewer/palette.h"
#include "viewer/topic_table.h"
#include "viewer/view_state.h"

namespace {

class FilePromptTest : public PopupTest {};

TEST_F(FilePromptTest, PromptShowsItsWindowAndTheCurrentName) {
    view_file = "notes.txt";
    run_until_keys_run_out([] { ask_filespec(kAskOnly); });
    EXPECT_NE(row_text(1).find("[ENTER FILESPEC TO VIEW]"), std::string::npos);
    EXPECT_NE(row_text(3).find("[ESC TO EXIT]"), std::string::npos);
    EXPECT_EQ(row_text(2, 1, 78), "notes.txt" + std::string(69, ' '));
    EXPECT_TRUE(row_has_attr(2, attr_prompt));
}

struct EndingKeyCase {
    const char* name;
    BiosKey key;
    int result;
};

const EndingKeyCase kEndingKeys[] = {
    {"EscReportsEsc", bios_keys::esc, 1},
    {"EnterAccepts", bios_keys::enter, 0},
    {"FunctionKeyAccepts", bios_keys::f1, 0},
    {"CursorKeyOutsideTheFieldAccepts", bios_keys::up, 0},
    {"CtrlEnterAccepts", bios_keys::ctrl_enter, 0},
};

class FilePromptEnds : public PopupTest, public ::testing::WithParamInterface<EndingKeyCase> {};

TEST_P(FilePromptEnds, OnAnyKeyTheFieldGivesBackWithTheTypedName) {
    host.type("new.txt  ");
    host.push_key(GetParam().key);
    EXPECT_EQ(ask_filespec(kAskOnly), GetParam().result);
    EXPECT_EQ(view_file, "new.txt");
    EXPECT_EQ(host.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, FilePromptEnds, ::testing::ValuesIn(kEndingKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePromptTest, EmptyNameIsAcceptedToo) {
    host.push_key(bios_keys::enter);
    EXPECT_EQ(ask_filespec(kAskOnly), 0);
    EXPECT_EQ(view_file, "");
}

TEST_F(FilePromptTest, NewFileReleasesTheDocumentThenOffersItsName) {
    // Given a document with topics
    show_document("one\n^TOPIC\ntwo\n");
    const std::string shown_name = view_file;
    // When F2's prompt opens
    run_until_keys_run_out([] { ask_filespec(kReleaseThenAsk); });
    // Then the document is gone and the field holds its upper-cased name
    EXPECT_EQ(first_line, nullptr);
    EXPECT_EQ(index_table[0].topic, nullptr);
    EXPECT_EQ(row_text(2, 1, static_cast<int>(shown_name.size())), shown_name);
    EXPECT_EQ(row_text(0, 11, 3), "1  ");  // the column counter on the status line
}

TEST_F(FilePromptTest, ReleaseOnlyNeitherDrawsNorWaits) {
    show_document("one\n^TOPIC\ntwo\n");
    const ScreenShot before = take_screen_shot();
    EXPECT_EQ(ask_filespec(kReleaseOnly), 0);
    EXPECT_EQ(first_line, nullptr);
    EXPECT_EQ(index_table[0].topic, nullptr);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
    EXPECT_EQ(host.keys_read(), 0);
}

TEST_F(FilePromptTest, LongNameIsCutToTheField) {
    view_file = std::string(70, 'a') + std::string(30, 'b');
    run_until_keys_run_out([] { ask_filespec(kAskOnly); });
    EXPECT_EQ(row_text(2, 1, 78), std::string(70, 'a') + std::string(8, 'b'));
    host.push_key(bios_keys::enter);
    ask_filespec(kAskOnly);
    EXPECT_EQ(view_file, std::string(70, 'a') + std::string(8, 'b'));
}

TEST_F(FilePromptTest, ClosingRestoresTheRowsItCovered) {
    show_document(numbered_lines(10));
    const ScreenShot before = take_screen_shot();
    host.push_key(bios_keys::esc);
    ask_filespec(kAskOnly);
    paint_status();  // the field's column counter is the loop's to repaint
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

class SplashTest : public PopupTest {};

// Centred in the 40 columns from column 20: the text, with blanks on either
// side that differ by one at most.
::testing::AssertionResult centred_on_row(int row, const std::string& text) {
    const std::string shown = row_text(row, 20, 40);
    const size_t left = shown.find_first_not_of(' ');
    const size_t right = 40 - (shown.find_last_not_of(' ') + 1);
    if (left == std::string::npos || shown.substr(left, text.size()) != text ||
        left + text.size() + right != 40 || (left > right ? left - right : right - left) > 1) {
        return ::testing::AssertionFailure() << "row " << row << " shows \"" << shown << "\"";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SplashTest, ShadedScreenWithCentredTitlesAndThePrompt) {
    run_until_keys_run_out([] { show_splash_prompt(); });
    EXPECT_TRUE(splash_active);
    EXPECT_TRUE(centred_on_row(10, "KORVANE VERSION 1.0"));
    EXPECT_TRUE(centred_on_row(11, "DUNMARSH"));
    EXPECT_TRUE(row_has_attr(10, attr_text) && row_has_attr(11, attr_text));
    for (int row : {0, 4, 9, 12, 24}) {
        EXPECT_EQ(row_text(row), std::string(80, '\xB0')) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, attr_text)) << "row " << row;
    }
    EXPECT_EQ(row_text(10, 0, 20), std::string(20, '\xB0'));
    EXPECT_EQ(row_text(11, 60, 20), std::string(20, '\xB0'));
    // The prompt is open, without a column counter on row 0
    EXPECT_NE(row_text(1).find("[ENTER FILESPEC TO VIEW]"), std::string::npos);
    EXPECT_EQ(row_text(2, 1, 78), std::string(78, ' '));
}

TEST_F(SplashTest, EscIsReportedAndTheSplashEnds) {
    host.push_key(bios_keys::esc);
    EXPECT_EQ(show_splash_prompt(), 1);
    EXPECT_FALSE(splash_active);
}

TEST_F(SplashTest, TypedNameIsLeftInViewFile) {
    host.type("guide.txt");
    host.push_key(bios_keys::enter);
    EXPECT_EQ(show_splash_prompt(), 0);
    EXPECT_EQ(view_file, "guide.txt");
    EXPECT_FALSE(splash_active);
    EXPECT_EQ(row_text(0), std::string(80, '\xB0'));  // no counter was written
}

}  // namespace
