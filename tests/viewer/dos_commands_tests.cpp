// F10 and ALT-G on the scripted host: what runs, and how the screen looks
// around it whether the program ran or not. The command loop's part (the
// repaint, the key that ALT-G waits for) is the command loop's tests'.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/dos_commands.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"

namespace {

using Argv = std::vector<std::string>;

class DosCommands : public ViewerTest {
  protected:
    // Hands the member to the scripted host, so a derived fixture changes the settings by changing
    // the map before the host is set up.
    PcConfig config() const override {
        PcConfig pc_config;
        pc_config.environment = environment;
        return pc_config;
    }

    std::map<std::string, std::string> environment{{"SHELL", "/bin/sh"}, {"COMSPEC", "/bin/bash"}};
};

class DosCommandsWithoutSettings : public DosCommands {
  protected:
    void SetUp() override {
        // Must come before the base SetUp, which sets up the host from config(); cleared later,
        // the settings would already have been passed on.
        environment.clear();
        DosCommands::SetUp();
    }
};

// Takes in all 25 rows, the status line and the key bar too, and wants both blanks and the
// attribute in each.
bool screen_is_cleared_in(uint8_t attr) {
    for (int row = 0; row < 25; ++row) {
        if (row_text(row) != std::string(80, ' ') || !row_has_attr(row, attr)) return false;
    }
    return true;
}

TEST_F(DosCommands, ShellRunsOnAClearedScreen) {
    show_document(numbered_lines(30));
    run_command_shell();
    ASSERT_EQ(host.children().size(), 1u);
    EXPECT_EQ(host.children()[0], Argv{"/bin/sh"});
    // The shell has the screen to itself and the viewer resumes at once when it ends; the map
    // command's output is instead kept until a key.
    EXPECT_EQ(host.child_screens()[0], ChildScreen::resume_at_once);
    EXPECT_TRUE(screen_is_cleared_in(static_cast<uint8_t>(palette.attr_prompt)));
    const BiosCursor cursor = bios_read_cursor();
    EXPECT_EQ(cursor.row, 0);
    EXPECT_EQ(cursor.col, 0);
}

TEST_F(DosCommandsWithoutSettings, ShellThatCannotStartOnlyClearsTheScreen) {
    show_document(numbered_lines(30));
    // Stands for a program that could not be started. The host still records the attempt, so one
    // child is counted although no SHELL is set.
    host.child_status = -1;
    run_command_shell();
    EXPECT_EQ(host.children().size(), 1u);
    EXPECT_TRUE(screen_is_cleared_in(static_cast<uint8_t>(palette.attr_prompt)));
}

// The modern presentation maps Korvane itself through sh, whatever COMSPEC
// says.
TEST_F(DosCommands, MapCommandRunsOverTheScreenThroughComspecOrInModernSh) {
    // The classic command goes through the shell that COMSPEC names, the modern one through sh,
    // where $PPID is the process that started sh.
    const std::pair<Presentation, Argv> cases[] = {
        {kClassicPresentation, {"/bin/bash", "-c", "pmap /s"}},
        {kModernPresentation, {"sh", "-c", "pmap $PPID"}},
    };
    for (const auto& [shown, argv] : cases) {
        presentation = shown;
        show_document(numbered_lines(30));
        // Taken after the document is drawn and before the command, so that a cell left changed by
        // the command shows up in the comparison.
        const ScreenShot before = take_screen_shot();
        run_map_command();
        ASSERT_FALSE(host.children().empty());
        EXPECT_EQ(host.children().back(), argv);
        EXPECT_EQ(host.child_screens().back(), ChildScreen::keep_until_key);
        EXPECT_TRUE(take_screen_shot().same_cells(before));
        // Each round loads a document of its own, so this one is freed first. The host's list of
        // children is not emptied between rounds, which is why back() is read above and two are
        // counted at the end.
        free_document();
    }
    EXPECT_EQ(host.children().size(), 2u);
}

// Unlike the shell command, which still tries to start a child without its setting, the map
// command starts none and leaves the screen as it was.
TEST_F(DosCommandsWithoutSettings, MapCommandWithoutComspecRunsNothing) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    run_map_command();
    EXPECT_TRUE(host.children().empty());
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

}  // namespace
