// Start-up and exit: the palette that the display calls for, the video mode
// that start-up forces, the splash prompt, the command line, and the user's
// screen and cursor put back however the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bios_keys.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "screen/video_state.h"
#include "tests/viewer/popup_fixture.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/line_store.h"
#include "viewer/view_state.h"

namespace {

using namespace bios_keys;

// The PC as it is before the program starts, without the fixture's display
// set-up: start-up must do that itself.
void power_on(const PcConfig& config) {
    pc_reset(config);
    video_state = VideoState{};
}

// Something on the user's screen before the program starts.
void draw_users_screen() {
    // Mode 7 has its text memory in a different segment from the colour modes, so the drawing has
    // to follow the mode that is set.
    uint8_t* memory = video_memory(bios_get_mode() == 7 ? kMonoSegment : kColourSegment);
    const std::string prompt = "user@host:~$ korvane";
    for (size_t i = 0; i < prompt.size(); ++i)
        memory[(3 * 80 + i) * 2] = prompt[i];
    // A cell is a character byte followed by its attribute byte. Row 3 starts at 3 * 80 * 2 = 480,
    // so this sets the attribute of the first cell at 481 and gives the comparison a colour to
    // restore as well.
    memory[(3 * 80) * 2 + 1] = 0x0E;
    // The prompt is 20 characters long, so the cursor stands right behind it.
    bios_set_cursor_pos(3, 20);
    bios_set_cursor_shape(0, 7);
}

struct PaletteCase {
    const char* name;
    bool mono_adapter;
    uint8_t mode;
    bool mono_variable;
    uint8_t mode_after;
    uint8_t text, bar, status, eof;
};

// The mono colours come from mode 2, from mode 7 or from the MONO variable, and none of these
// changes the mode. Mode 1 is changed to mode 3 first and then gets the colour palette.
const PaletteCase kPaletteCases[] = {
    {"ColourInMode3", false, 3, false, 3, 0x1F, 0x4F, 0x20, 0x40},
    {"ColourInMode2KeepsModeAndGoesMono", false, 2, false, 2, 0x07, 0x0F, 0x0F, 0x0F},
    {"ColourInMode1IsForcedToMode3", false, 1, false, 3, 0x1F, 0x4F, 0x20, 0x40},
    {"MonoVariableOnColour", false, 3, true, 3, 0x07, 0x0F, 0x0F, 0x0F},
    {"MonochromeAdapter", true, 7, false, 7, 0x07, 0x0F, 0x0F, 0x0F},
};

class StartupDisplay : public ViewerTest, public ::testing::WithParamInterface<PaletteCase> {
  protected:
    // The test passes this to power_on too, so that start-up meets the row's adapter and mode and
    // not a display that is already set up.
    PcConfig config() const override {
        PcConfig display;
        display.mono_adapter = GetParam().mono_adapter;
        display.video_mode = GetParam().mode;
        if (GetParam().mono_variable) display.environment["MONO"] = "";
        return display;
    }
};

}  // namespace

TEST_P(StartupDisplay, ChoosesModeAndPalette) {
    const PaletteCase& display = GetParam();
    power_on(config());
    use_probe();
    probe.push_key(esc);
    uint8_t attrs[4] = {};
    // The colours have to be read while the program waits for its first key, since leaving it puts
    // the old screen back. With two lines in the document, row 0 is the status line, row 1 the bar
    // on the current line, row 2 plain text and row 3 the end marker.
    probe.before_key = [&](int) {
        attrs[0] = attr_at(2, 0);
        attrs[1] = attr_at(1, 0);
        attrs[2] = attr_at(0, 0);
        attrs[3] = attr_at(3, 0);
    };
    EXPECT_EQ(run_korvane({write_file("doc.txt", "one\ntwo\n")}), 0);
    // Bit 7 of a BIOS video mode is the flag that keeps the screen memory, not part of the mode
    // number, so it is masked off.
    EXPECT_EQ(bios_get_mode() & 0x7F, display.mode_after);
    EXPECT_EQ(attrs[0], display.text);
    EXPECT_EQ(attrs[1], display.bar);
    EXPECT_EQ(attrs[2], display.status);
    EXPECT_EQ(attrs[3], display.eof);
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupDisplay, ::testing::ValuesIn(kPaletteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerTest, ExitPutsBackTheUsersScreenAndAnUnderlineCursor) {
    draw_users_screen();
    const ScreenShot before = take_screen_shot();
    host.push_keys({down, page_down, esc});

    EXPECT_EQ(run_korvane({write_file("doc.txt", numbered_lines(50))}), 0);
    const ScreenShot after = take_screen_shot();
    EXPECT_TRUE(after.same_cells(before));
    EXPECT_EQ(after.cursor.row, 3);
    EXPECT_EQ(after.cursor.col, 20);
    EXPECT_EQ(after.cursor.start_line, 6);
    EXPECT_EQ(after.cursor.end_line, 7);
}

TEST_F(ViewerTest, FailedOpenAlsoPutsBackTheUsersScreen) {
    draw_users_screen();
    const ScreenShot before = take_screen_shot();
    // The key answers the message about the file that can't be opened, before the program ends
    // with 1.
    host.push_key(space);
    EXPECT_EQ(run_korvane({scratch_dir + "/missing.txt"}), 1);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

namespace {

class ForcedModeTest : public ViewerTest {
  protected:
    PcConfig config() const override {
        PcConfig forty_columns;
        forty_columns.video_mode = 1;
        return forty_columns;
    }
};

}  // namespace

// The change from mode 1 to mode 3 clears the screen before it is saved, so what comes back at
// exit is 25 blank rows in attribute 0x07 and not the user's prompt.
TEST_F(ForcedModeTest, ScreenPutBackIsTheClearedScreenOfMode3) {
    power_on(config());
    draw_users_screen();
    host.push_key(esc);
    EXPECT_EQ(run_korvane({write_file("doc.txt", "one\n")}), 0);
    EXPECT_EQ(bios_get_mode(), 3);
    for (int row = 0; row < 25; ++row)
        EXPECT_TRUE(text_row_is(row, "", 0x07)) << row;
}

TEST_F(ViewerTest, SplashAsksForTheFileWithoutColumnCounter) {
    draw_users_screen();
    const ScreenShot before = take_screen_shot();
    use_probe();
    probe.push_key(esc);
    std::string rows[25];
    // The rows are copied before the key is read, while the splash is still up; after the run only
    // the user's screen is left.
    probe.before_key = [&](int) {
        for (int row = 0; row < 25; ++row)
            rows[row] = row_text(row);
    };

    EXPECT_EQ(run_korvane({}), 0);
    EXPECT_EQ(rows[0], std::string(80, '\xB0')) << "no column counter on the splash";
    EXPECT_EQ(rows[24], std::string(80, '\xB0'));
    EXPECT_NE(rows[1].find("ENTER FILESPEC TO VIEW"), std::string::npos);
    // Centred in 40 columns from column 20, the padding blanks included.
    EXPECT_EQ(rows[10].substr(20, 40),
              std::string(10, ' ') + "KORVANE VERSION 1.0" + std::string(11, ' '));
    // The 8 letters leave 32 blanks, 16 on each side. The 19 characters of the line above leave
    // 21, and the odd blank goes to the right: 10 and 11.
    EXPECT_EQ(rows[11].substr(20, 40), std::string(16, ' ') + "DUNMARSH" + std::string(16, ' '));
    EXPECT_EQ(rows[10].substr(0, 20), std::string(20, '\xB0'));
    EXPECT_TRUE(take_screen_shot().same_cells(before));
    EXPECT_EQ(take_screen_shot().cursor.row, 3);
    EXPECT_EQ(take_screen_shot().cursor.col, 20);
}

TEST_F(ViewerTest, SplashOpensTheNameTyped) {
    const std::string document = write_file("doc.txt", numbered_lines(4));
    use_probe();
    probe.type(document);
    probe.push_keys({enter, esc});
    std::string first_row;
    probe.before_key = [&](int keys_read) {
        // Once the name and Enter have been read, the count is the name's length plus 1. The next
        // read is the viewer's own wait for ESC, when the document is on the screen.
        if (keys_read == static_cast<int>(document.size()) + 1) first_row = row_text(1);
    };
    EXPECT_EQ(run_korvane({}), 0);
    EXPECT_EQ(first_row.substr(0, 7), "line 1 ");
}

TEST_F(ViewerTest, OnlyTheFirstArgumentIsRead) {
    host.push_key(esc);
    const std::string document = write_file("doc.txt", "doc\n");
    EXPECT_EQ(run_korvane({document, write_file("other.txt", "other\n"), "-x"}), 0);
    // The document stays loaded after the program returns, so the first line shows which file was
    // opened.
    EXPECT_EQ(std::string(line_view(first_line)), "doc");
}

TEST_F(ViewerTest, LongNameFromTheCommandLineIsKeptWhole) {
    const std::string folder = scratch_dir + "/" + std::string(70, 'd');
    std::filesystem::create_directory(folder);
    const std::string document = folder + "/long-named-document.txt";
    write_file(std::string(70, 'd') + "/long-named-document.txt", "text\n");
    // This guards the test itself: with a shorter path it would pass without trying a name longer
    // than 80 characters.
    ASSERT_GT(document.size(), 80u);
    host.push_key(esc);

    EXPECT_EQ(run_korvane({document}), 0);
    EXPECT_EQ(view_file.size(), document.size());
    // The last 24 characters are the slash and the file name. They are in upper case, although the
    // file was created in lower case, and the next check shows that its text was still read.
    EXPECT_EQ(view_file.substr(view_file.size() - 24), "/LONG-NAMED-DOCUMENT.TXT");
    EXPECT_EQ(std::string(line_view(first_line)), "text");
}
