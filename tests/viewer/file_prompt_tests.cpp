// The file-name prompt and the splash screen it opens on at start-up: the
// window, the field and its column counter, the keys that end it, a name
// longer than the field, and the screen put back.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

// Each test sets view.view_file, pushes its keys and calls ask_filespec(), which takes the field's
// first text from view_file and leaves the result there. Tests of the open window go through
// run_until_keys_run_out(), so the prompt is still on the screen when the rows are read; the
// others push an ending key and look at what the call left behind.
class FilePrompt : public ViewerTest {};

TEST_F(FilePrompt, ShowsItsWindowAndTheCurrentName) {
    view.view_file = "notes.txt";
    run_until_keys_run_out([] { ask_filespec(); });
    EXPECT_NE(row_text(1).find("[ENTER FILESPEC TO VIEW]"), std::string::npos);
    EXPECT_NE(row_text(3).find("[ESC TO EXIT]"), std::string::npos);
    // The field fills columns 1 to 78: the 9 characters of the name and 69 blanks.
    EXPECT_EQ(row_text(2, 1, 78), "notes.txt" + std::string(69, ' '));
    EXPECT_TRUE(row_has_attr(2, palette.attr_prompt));
}

struct EndingKeyCase {
    const char* name;
    BiosKey key;
    bool accepted;
};

// Esc is the one key here that makes ask_filespec() return false. A key with no use inside the
// field, such as F1 or cursor up, ends it just as Enter does.
const EndingKeyCase kEndingKeys[] = {
    {"EscReportsEsc", bios_keys::esc, false},
    {"EnterAccepts", bios_keys::enter, true},
    {"FunctionKeyAccepts", bios_keys::f1, true},
    {"CursorKeyOutsideTheFieldAccepts", bios_keys::up, true},
    {"CtrlEnterAccepts", bios_keys::ctrl_enter, true},
};

class FilePromptEnds : public ViewerTest, public ::testing::WithParamInterface<EndingKeyCase> {};

// The two blanks typed after the name are gone from view_file. The name is stored after Esc too,
// so a caller has to go by the return value, not by view_file, to tell whether the prompt was
// left. No key remains, so the ending key is used up and does not reach the caller.
TEST_P(FilePromptEnds, OnAnyKeyTheFieldGivesBackWithTheTypedName) {
    host.type("new.txt  ");
    host.push_key(GetParam().key);
    EXPECT_EQ(ask_filespec(), GetParam().accepted);
    EXPECT_EQ(view.view_file, "new.txt");
    EXPECT_EQ(host.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, FilePromptEnds, ::testing::ValuesIn(kEndingKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// True means that the prompt was not left with Esc, not that there is a name to open.
TEST_F(FilePrompt, EmptyNameIsAcceptedToo) {
    host.push_key(bios_keys::enter);
    EXPECT_TRUE(ask_filespec());
    EXPECT_EQ(view.view_file, "");
}

TEST_F(FilePrompt, AfterADocumentOffersItsUpperCasedNameWithTheColumnCounter) {
    show_document("one\ntwo\n");
    // The name is taken from view_file after the document is shown, so the expected row follows
    // whatever name the fixture gives it.
    const std::string shown_name = view.view_file;
    run_until_keys_run_out([] { ask_filespec(); });
    EXPECT_EQ(row_text(2, 1, static_cast<int>(shown_name.size())), shown_name);
    EXPECT_EQ(row_text(0, 11, 3), "1  ");
    EXPECT_TRUE(row_has_attr(0, palette.attr_status, 11, 3));
}

TEST_F(FilePrompt, LongNameShowsItsStartAndStaysWholeWhenLeftAsItIs) {
    const std::string long_name = std::string(70, 'a') + std::string(30, 'b');
    view.view_file = long_name;
    run_until_keys_run_out([] { ask_filespec(); });
    // The name has 100 characters and the field 78 columns, so 70 a's and the first 8 b's show.
    EXPECT_EQ(row_text(2, 1, 78), std::string(70, 'a') + std::string(8, 'b'));

    // Right and End move the cursor without changing the text, so the 22 characters that do not
    // fit must survive both endings. The second round starts from the name that the first one
    // left.
    for (const BiosKey& key : {bios_keys::enter, bios_keys::esc}) {
        host.push_keys({bios_keys::right, bios_keys::end, key});
        ask_filespec();
        EXPECT_EQ(view.view_file, long_name);
    }
}

// One edit is enough to make the field's 78 characters the whole name. End and Ctrl-End take off
// the last of them, which leaves 70 a's and 7 b's; the 22 characters beyond the field are lost,
// where an unedited name keeps them.
TEST_F(FilePrompt, ChangedLongNameIsTheTextOfTheField) {
    view.view_file = std::string(70, 'a') + std::string(30, 'b');
    host.push_keys({bios_keys::end, bios_keys::ctrl_end, bios_keys::enter});
    ask_filespec();
    EXPECT_EQ(view.view_file, std::string(70, 'a') + std::string(7, 'b'));
}

TEST_F(FilePrompt, ClosingRestoresTheRowsItCovered) {
    show_document(numbered_lines(10));
    const ScreenShot before = take_screen_shot();
    host.push_key(bios_keys::esc);
    ask_filespec();
    paint_status();  // the field's column counter is the loop's to repaint
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

class SplashPrompt : public ViewerTest {};

TEST_F(SplashPrompt, ShadedScreenWithCentredTitlesAndThePrompt) {
    run_until_keys_run_out([] { show_splash_prompt(); });
    // The flag is set while the prompt waits; the two tests below find it cleared once a key has
    // ended the prompt.
    EXPECT_TRUE(view.splash_active);
    // Centred in the 40 columns from column 20, the padding blanks included.
    EXPECT_EQ(row_text(10, 20, 40),
              std::string(10, ' ') + "KORVANE VERSION 1.0" + std::string(11, ' '));
    // 16 blanks, 8 letters and 16 blanks fill the 40 columns; the title above has 19 characters,
    // so its odd blank goes to the right.
    EXPECT_EQ(row_text(11, 20, 40), std::string(16, ' ') + "DUNMARSH" + std::string(16, ' '));
    EXPECT_TRUE(row_has_attr(10, palette.attr_text) && row_has_attr(11, palette.attr_text));
    // The rows at the edges of what is drawn: the top row, the one below the prompt's window,
    // those around the two titles, and the last.
    for (int row : {0, 4, 9, 12, 24}) {
        EXPECT_EQ(row_text(row), std::string(80, '\xB0')) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, palette.attr_text)) << "row " << row;
    }
    EXPECT_EQ(row_text(10, 0, 20), std::string(20, '\xB0'));
    EXPECT_EQ(row_text(11, 60, 20), std::string(20, '\xB0'));
    EXPECT_NE(row_text(1).find("[ENTER FILESPEC TO VIEW]"), std::string::npos);
    EXPECT_EQ(row_text(2, 1, 78), std::string(78, ' '));
}

TEST_F(SplashPrompt, EscIsReportedAndTheSplashEnds) {
    host.push_key(bios_keys::esc);
    EXPECT_FALSE(show_splash_prompt());
    EXPECT_FALSE(view.splash_active);
}

TEST_F(SplashPrompt, TypedNameIsLeftInViewFileWithoutAColumnCounter) {
    host.type("guide.txt");
    host.push_key(bios_keys::enter);
    EXPECT_TRUE(show_splash_prompt());
    EXPECT_EQ(view.view_file, "guide.txt");
    EXPECT_FALSE(view.splash_active);
    // Over a document the column counter would stand in columns 11 to 13 of this row; here the
    // shading is unbroken.
    EXPECT_EQ(row_text(0), std::string(80, '\xB0'));
}

}  // namespace

namespace {

// A name typed in the modern presentation, in the user's character set.
class TypedNames : public Modern<ProgramTest> {};

TEST_F(TypedNames, OpenAndShowAsTyped) {
    write_file("caf\xC3\xA9.txt", "contents\n");
    host.type(scratch_dir + "/caf\xC3\xA9.txt");
    // Then F2, and Enter on the name as it shows: the same file.
    host.push_keys({bios_keys::enter, bios_keys::f2, bios_keys::enter});
    // No file is named on the command line, so the program starts at the prompt and reads the keys
    // pushed above.
    run_korvane_until_keys_run_out({});
    EXPECT_TRUE(text_row_is(1, "contents", palette.attr_bar));
    EXPECT_NE(row_shown(0).find("caf\xC3\xA9.txt"), std::string::npos) << row_shown(0);
}

TEST_F(TypedNames, ThatOpenNothingShowAsTypedInTheMessage) {
    host.type("na\xC3\xAFve.txt");
    host.push_key(bios_keys::enter);
    run_korvane_until_keys_run_out({});
    const std::string message_row = row_shown(key_bar_row());
    // Position 0, not merely found: the message has to begin the row.
    EXPECT_EQ(message_row.find("cannot open na\xC3\xAFve.txt: No such file or directory"), 0u)
        << message_row;
}

class TypedNamesInLatin1 : public TypedNames {
  protected:
    PcConfig config() const override {
        PcConfig config;
        config.user_charset = UserCharset::latin1;
        return config;
    }
};

// The file's name on disk holds é as the single byte E9, while the key script spells it as the two
// UTF-8 bytes C3 A9. The file opens only if the typed character is turned into its Latin-1 byte.
TEST_F(TypedNamesInLatin1, AreTheirCharactersBytes) {
    write_file("caf\xE9.txt", "latin\n");
    host.type(scratch_dir + "/caf\xC3\xA9.txt");  // é, typed
    host.push_key(bios_keys::enter);
    run_korvane_until_keys_run_out({});
    EXPECT_TRUE(text_row_is(1, "latin", palette.attr_bar));
}

}  // namespace
