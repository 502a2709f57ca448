// F1's help window on the scripted host: its frame texts, its 17 rows and
// the screen as it was once a key closes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/help_window.h"
#include "viewer/palette.h"

namespace {

// The rows as the user reads them in columns 1 to 57: keys, the double bar
// in column 30, the notes.
const char* const kHelpRows[] = {
    "ESC      =  EXIT             \xBATo tag lines press the     ",
    "F1       =  HELP             \xBA"
    "ALT-T keys then move the   ",
    "F2       =  NEW FILE         \xBA"
    "cursor up or down to tag   ",
    "F3       =  FIND             \xBA"
    "a block of lines.  The     ",
    "F4       =  FIND AGAIN       \xBAtagged lines will appear   ",
    "F10      =  GOTO DOS         \xBAin reverse video.  Press   ",
    "P        = PRINT ENTIRE FILE \xBA"
    "ALT-T again when the block ",
    "CUR-UP   = UP 1 LINE         \xBAhas been selected.         ",
    "CUR-DOWN = DOWN 1 LINE       \xBA                           ",
    "PG-DOWN  = DOWN 1 PAGE       \xBAPressing the PG-UP or      ",
    "PG-UP    = UP 1 PAGE         \xBAPG-DOWN keys will cancel   ",
    "HOME     = TO TOP OF FILE    \xBAthe tagging operation.     ",
    "END      = TO BOTTOM OF FILE \xBA                           ",
    "ALT-U    = UNTAG ALL LINES   \xBA                           ",
    "ALT-T    = TAG LINES         \xBA"
    "CUR-RIGHT = SCROLL RIGHT   ",
    "ALT-P    = PRINT TAGGED LINES\xBA"
    "CUR-LEFT  = SCROLL LEFT    ",
    "ALT-I    = SHOW INDEX        \xBA                           ",
};

class HelpWindow : public ViewerTest {};

TEST_F(HelpWindow, ShowsTitleFooterAndTheKeyRows) {
    show_document(numbered_lines(30));
    run_until_keys_run_out([] { show_help(); });
    EXPECT_EQ(row_text(0, 20, 19), "[RUMBO HELP WINDOW]");
    EXPECT_EQ(row_text(18, 16, 27), "[PRESS ANY KEY TO CONTINUE]");
    for (int i = 0; i < 17; ++i) {
        const int row = i + 1;
        EXPECT_EQ(row_text(row, 1, 57), kHelpRows[i]) << "row " << row;
        EXPECT_EQ(char_at(row, 30), 0xBA) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, attr_status, 0, 60)) << "row " << row;
    }
    // The window ends at column 59; the document shows to its right
    EXPECT_EQ(row_text(5, 60, 6), std::string(6, ' '));
    EXPECT_TRUE(row_has_attr(5, attr_text, 61, 19));
}

TEST_F(HelpWindow, AnyKeyClosesItAndTheScreenIsAsBefore) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    for (const BiosKey& key : {bios_keys::esc, bios_keys::f1, bios_keys::enter}) {
        host.push_key(key);
        show_help();
        EXPECT_EQ(host.keys_left(), 0u);
        const ScreenShot after = take_screen_shot();
        EXPECT_TRUE(after.same_cells(before));
        EXPECT_TRUE(after.same_cursor(before));
    }
}

}  // namespace
