// F1's help window on the scripted host: its frame texts, its 17 rows and
// the screen as it was once a key closes it; in the modern presentation its
// further pages, of the keys that the presentation adds.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/help_window.h"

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

// show_help() draws over the document and waits for a key. Tests of its contents let the keys run
// out while it waits and read the rows then; tests of closing push a closing key, call it directly
// and compare the screen with a shot taken before.
class HelpWindow : public ViewerTest {};

TEST_F(HelpWindow, ShowsTitleFooterAndTheKeyRows) {
    show_document(numbered_lines(30));
    run_until_keys_run_out([] { show_help(); });
    EXPECT_EQ(row_text(0, 20, 19), "[RUMBO HELP WINDOW]");
    // Title and footer are centred in the window's 60 columns, an odd blank going to the right:
    // (60 - 27) / 2 gives column 16 here, (60 - 19) / 2 column 20 for the title.
    EXPECT_EQ(row_text(18, 16, 27), "[PRESS ANY KEY TO CONTINUE]");
    for (int i = 0; i < 17; ++i) {
        // Row 0 holds the title and row 18 the footer, so entry i of the table is on row i + 1.
        const int row = i + 1;
        // 29 columns of keys, the bar and 27 columns of notes make the 57. In the tables a string
        // is broken after \xBA where the notes begin with a letter from A to F, in either case,
        // since the escape would otherwise take that letter in as another hex digit.
        EXPECT_EQ(row_text(row, 1, 57), kHelpRows[i]) << "row " << row;
        EXPECT_EQ(char_at(row, 30), 0xBA) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, palette.attr_status, 0, 60)) << "row " << row;
    }
    // The window ends at column 59; the document shows to its right
    EXPECT_EQ(row_text(5, 60, 6), std::string(6, ' '));
    EXPECT_TRUE(row_has_attr(5, palette.attr_text, 61, 19));
}

TEST_F(HelpWindow, AnyKeyClosesItAndTheScreenIsAsBefore) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    // The closing key is used up each time, so F1 does not open the window again and Esc does not
    // go on to end anything else. The same shot serves all three rounds, so nothing may be left
    // over from one to the next.
    for (const BiosKey& key : {bios_keys::esc, bios_keys::f1, bios_keys::enter}) {
        host.push_key(key);
        show_help();
        EXPECT_EQ(host.keys_left(), 0u);
        const ScreenShot after = take_screen_shot();
        EXPECT_TRUE(after.same_cells(before));
        EXPECT_TRUE(after.same_cursor(before));
    }
}

// The second page's rows, as the first page's.
const char* const kMoreKeysRows[] = {
    "ALT-L    = GO TO LINE OR %   \xBA"
    "ALT-L takes a line number  ",
    "SHIFT-F3 = FIND BACKWARDS    \xBA"
    "(12345) or a share of the  ",
    "SHIFT-F4 = FIND BACK AGAIN   \xBA"
    "file (50%).                ",
    "ALT-R    = READ FILE AGAIN   \xBA"
    ":n ALT-N  = NEXT FILE      ",
    "F        = FOLLOW THE END    \xBA"
    "/ ? and & take a regular   ",
    "/        = FIND PATTERN      \xBA"
    "expression, as grep -E;    ",
    "?        = FIND PATTERN BACK \xBA"
    "matches show in colour.    ",
    "n        = REPEAT SEARCH     \xBA"
    ":p ALT-B  = PREVIOUS FILE  ",
    "N        = REPEAT, OTHER WAY \xBA"
    "With --mouse the wheel     ",
    "SPACE    = DOWN 1 PAGE       \xBA"
    "moves 3 lines, a click on  ",
    "b        = UP 1 PAGE         \xBA"
    "a text line puts the bar   ",
    "g        = TO TOP OF FILE    \xBA"
    "there, and a click on the  ",
    "G        = TO BOTTOM OF FILE \xBA"
    "key bar presses its key.   ",
    "j        = DOWN 1 LINE       \xBA"
    "                           ",
    "k        = UP 1 LINE         \xBA"
    "CTRL-RIGHT = HALF RIGHT    ",
    "q        = EXIT              \xBA"
    "CTRL-LEFT  = HALF LEFT     ",
    "                             \xBA"
    "PG-DOWN   = MORE KEYS      ",
};

// The third page's: the keys of the pagers people know, counts among them.
const char* const kPagerKeysRows[] = {
    "h        = HELP              \xBA"
    "A number typed before a    ",
    "f CTRL-F = DOWN 1 PAGE       \xBA"
    "key counts: 5j is 5 lines  ",
    "CTRL-B   = UP 1 PAGE         \xBA"
    "down, 5 SPACE the window   ",
    "d CTRL-D = DOWN HALF A PAGE  \xBA"
    "5 lines on; 123g and 123G  ",
    "u CTRL-U = UP HALF A PAGE    \xBA"
    "go to line 123, 50p and    ",
    "e CTRL-E = DOWN 1 LINE       \xBA"
    "50% halfway. A number      ",
    "y CTRL-Y = UP 1 LINE         \xBA"
    "before d or u is their     ",
    "p %      = TO N PER CENT     \xBA"
    "size from then on.         ",
    "v        = EDIT THE FILE     \xBA"
    "                           ",
    "CTRL-L   = REPAINT SCREEN    \xBA"
    "v opens $VISUAL, $EDITOR   ",
    "CTRL-Z   = SUSPEND           \xBA"
    "or vi at the current line  ",
    "ALT-W -S = WRAP LONG LINES   \xBA"
    "and reads the file again   ",
    "# -N     = LINE NUMBERS      \xBA"
    "once it ends.              ",
    "$        = TO END OF LINE    \xBA"
    "                           ",
    "0        = TO START OF LINE  \xBA"
    "CTRL-Z stops Korvane; the  ",
    "                             \xBA"
    "shell's fg brings it back. ",
    "                             \xBA"
    "PG-DOWN   = MORE KEYS      ",
};

// The fourth page's: searching as the pagers do.
const char* const kSearchKeysRows[] = {
    "/        = FIND PATTERN      \xBA"
    "A pattern is a regular     ",
    "?        = FIND PATTERN BACK \xBA"
    "expression, as grep -E     ",
    "n        = REPEAT SEARCH     \xBA"
    "takes it: err(or)?[0-9]+,  ",
    "N        = REPEAT, OTHER WAY \xBA"
    "^start, end$, a|b, \\<w\\>.  ",
    "&        = SHOW MATCHING ONLY\xBA"
    "While it is typed, what it ",
    "&!       = SHOW THE OTHERS   \xBA"
    "finds shows; ESC goes back.",
    "&        = (EMPTY) SHOW ALL  \xBA"
    "                           ",
    "-i       = CASE-BLIND, BUT   \xBA"
    "Every match shows in its   ",
    "           NOT WITH CAPITALS \xBA"
    "colour, the one found bold.",
    "-I       = CASE-BLIND        \xBA"
    "                           ",
    "ALT-M    = MARKS ON OR OFF   \xBA"
    "FILTERED on the status line",
    "ESC      = STOP A SEARCH     \xBA"
    "says that & shows only some",
    "                             \xBA"
    "lines; L# is still a line's",
    "                             \xBA"
    "own number, #REC counts the",
    "                             \xBA"
    "lines shown.               ",
    "                             \xBA"
    "                           ",
    "                             \xBA"
    "PG-UP     = PAGE BEFORE    ",
};

// The same fixture in the modern presentation, where the window has four pages. A page is named by
// the keys that lead to it from the first one.
class ModernHelpWindow : public Modern<HelpWindow> {
  protected:
    // The help window after these keys, while it waits for the next.
    void help_after(std::initializer_list<BiosKey> keys) {
        // The keys are used up first and the window then waits for one more, so the page they lead
        // to is still on the screen when this returns. Every call opens the window anew on its
        // first page, so key counts do not add up from one call to the next.
        host.push_keys(keys);
        run_until_keys_run_out([] { show_help(); });
    }
    // The parameter is a reference to an array of exactly 17 rows, so a page table with a row too
    // many or too few does not compile. The answer is a plain yes or no; a failing test does not
    // say which row differs.
    bool shows_page(const char* const (&rows)[17]) const {
        for (int i = 0; i < 17; ++i) {
            if (row_text(i + 1, 1, 57) != rows[i]) return false;
        }
        return true;
    }
};

TEST_F(ModernHelpWindow, FirstPageSaysKorvaneAndShellAndNamesTheNextPage) {
    show_document(numbered_lines(30));
    help_after({});
    EXPECT_EQ(row_text(0, 19, 21), "[KORVANE HELP WINDOW]");
    EXPECT_EQ(row_text(6, 1, 57), "F10      =  SHELL            \xBAin their own colour.  Press");
    EXPECT_EQ(row_text(17, 1, 57), "ALT-I    = SHOW INDEX        \xBAPG-DOWN   = MORE KEYS      ");
    // The first page is the classic one but for two rows, both checked above: row 6, entry 5 of
    // the table, and row 17, entry 16, where the loop stops short. A further row that differs
    // between the presentations has to be left out here as well.
    for (int i = 0; i < 16; ++i) {
        if (i == 5) continue;
        EXPECT_EQ(row_text(i + 1, 1, 57), kHelpRows[i]) << "row " << i + 1;
    }
}

TEST_F(ModernHelpWindow, ThePcThemeShowsTaggedLinesInReverseVideoAsItSays) {
    // The theme comes before the palette that is chosen for it, and both before the document is
    // painted. The help text follows the theme too: this row speaks of reverse video, where the
    // test above reads of a colour of their own.
    presentation.theme = Theme::pc;
    choose_palette_for_display();
    show_document(numbered_lines(30));
    help_after({});
    EXPECT_EQ(row_text(6, 1, 57), "F10      =  SHELL            \xBAin reverse video.  Press   ");
}

// Both keys are tried since they part only at the last page: Page Down stays there, while F1 goes
// round to the first, as the next test shows.
TEST_F(ModernHelpWindow, PageDownOrF1TurnsToTheNextPages) {
    show_document(numbered_lines(30));
    for (BiosKey key : {bios_keys::page_down, bios_keys::f1}) {
        help_after({key});
        EXPECT_TRUE(shows_page(kMoreKeysRows));
        EXPECT_EQ(row_text(0, 19, 21), "[KORVANE HELP WINDOW]");
        EXPECT_TRUE(row_has_attr(9, palette.attr_status, 0, 60));
        // Each of these calls starts again at page one, so two keys reach the third page and three
        // the fourth.
        help_after({key, key});
        EXPECT_TRUE(shows_page(kPagerKeysRows));
        help_after({key, key, key});
        EXPECT_TRUE(shows_page(kSearchKeysRows));
    }
    // Three of the four Page Downs reach the last page; the fourth must neither close the window
    // nor go round.
    help_after(
        {bios_keys::page_down, bios_keys::page_down, bios_keys::page_down, bios_keys::page_down});
    EXPECT_TRUE(shows_page(kSearchKeysRows)) << "the last page stays";
}

TEST_F(ModernHelpWindow, PageUpGoesBackF1FromTheLastToTheFirstAndOtherKeysClose) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    // Esc closes from a later page as well, and the document comes back as it was, although a
    // second page was drawn over the first.
    host.push_keys({bios_keys::page_down, bios_keys::esc});
    show_help();
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_TRUE(take_screen_shot().same_cells(before));

    // Pages 1, 2, 3 and back to 2.
    help_after({bios_keys::page_down, bios_keys::page_down, bios_keys::page_up});
    EXPECT_TRUE(shows_page(kMoreKeysRows));
    // Page 2, back to 1, and a Page Up more, which stays on the first page instead of closing the
    // window.
    help_after({bios_keys::page_down, bios_keys::page_up, bios_keys::page_up});
    // One row is enough to tell the page, as the other three begin with different keys.
    EXPECT_EQ(row_text(1, 1, 57), kHelpRows[0]);
    // With four pages the fourth F1 is the one that leads from the last back to the first.
    help_after({bios_keys::f1, bios_keys::f1, bios_keys::f1, bios_keys::f1});
    EXPECT_EQ(row_text(1, 1, 57), kHelpRows[0]);
}

// Without the modern presentation Page Down is a key like any other: it closes the window and is
// used up, so the document below does not move.
TEST_F(HelpWindow, ClassicHasOnePageThatPageDownCloses) {
    show_document(numbered_lines(30));
    const ScreenShot before = take_screen_shot();
    host.push_key(bios_keys::page_down);
    show_help();
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_TRUE(take_screen_shot().same_cells(before));
}

}  // namespace
