// F10 and ALT-G on the scripted host: what runs, how the screen looks
// around it, and the viewer coming back whether the program ran or not.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "tests/viewer/popup_fixture.h"
#include "viewer/dos_commands.h"
#include "viewer/fixed_texts.h"
#include "viewer/palette.h"

namespace {

using Argv = std::vector<std::string>;

class DosCommandsTest : public PopupTest {
  protected:
    PcConfig config() const override {
        PcConfig pc_config;
        pc_config.environment = environment;
        return pc_config;
    }

    std::map<std::string, std::string> environment{{"SHELL", "/bin/sh"}, {"COMSPEC", "/bin/bash"}};
};

class DosCommandsWithoutSettings : public DosCommandsTest {
  protected:
    void SetUp() override {
        environment.clear();
        DosCommandsTest::SetUp();
    }
};

bool screen_is_cleared_in(uint8_t attr) {
    for (int row = 0; row < 25; ++row) {
        if (row_text(row) != std::string(80, ' ') || !row_has_attr(row, attr)) return false;
    }
    return true;
}

TEST_F(DosCommandsTest, ShellRunsOnAClearedScreen) {
    show_document(numbered_lines(30));
    run_command_shell();
    ASSERT_EQ(host.children().size(), 1u);
    EXPECT_EQ(host.children()[0], Argv{"/bin/sh"});
    EXPECT_EQ(host.child_screens()[0], ChildScreen::resume_at_once);
    EXPECT_TRUE(screen_is_cleared_in(static_cast<uint8_t>(attr_prompt)));
    const BiosCursor cursor = bios_read_cursor();
    EXPECT_EQ(cursor.row, 0);
    EXPECT_EQ(cursor.col, 0);
}

TEST_F(DosCommandsWithoutSettings, ShellThatCannotStartOnlyClearsTheScreen) {
    show_document(numbered_lines(30));
    host.child_status = -1;
    run_command_shell();
    EXPECT_EQ(host.children().size(), 1u);
    EXPECT_TRUE(screen_is_cleared_in(static_cast<uint8_t>(attr_prompt)));
}

TEST_F(DosCommandsTest, MapCommandRunsThroughComspecOverTheScreen) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    run_map_command();
    ASSERT_EQ(host.children().size(), 1u);
    EXPECT_EQ(host.children()[0], (Argv{"/bin/bash", "-c", "pmap /s"}));
    EXPECT_EQ(host.child_screens()[0], ChildScreen::keep_until_key);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

TEST_F(DosCommandsWithoutSettings, MapCommandWithoutComspecRunsNothing) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    run_map_command();
    EXPECT_TRUE(host.children().empty());
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

// The command loop around them: the viewer's whole screen comes back.
TEST_F(DosCommandsTest, AfterTheShellTheViewerIsRepaintedWithItsKeyBar) {
    const std::string document = write_file("doc.txt", numbered_lines(30));
    host.push_key(bios_keys::f10);
    run_korvane_until_keys_run_out({document});
    EXPECT_EQ(host.children().size(), 1u);
    EXPECT_EQ(row_text(1, 0, 6), "line 1");
    EXPECT_EQ(row_text(24), key_bar_text);
    EXPECT_EQ(row_text(0, 0, 2), "L#");
}

TEST_F(DosCommandsWithoutSettings, AfterTheMapCommandOneKeyBringsTheTextBack) {
    const std::string document = write_file("doc.txt", numbered_lines(30));
    host.push_keys({bios_keys::alt_g, bios_keys::space});
    run_korvane_until_keys_run_out({document});
    EXPECT_TRUE(host.children().empty());
    EXPECT_EQ(host.keys_read(), 2);  // ALT-G, then the key it waits for
    EXPECT_EQ(row_text(1, 0, 6), "line 1");
    EXPECT_TRUE(row_has_attr(1, attr_bar));
}

}  // namespace
