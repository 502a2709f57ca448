// F1: the help window over rows 0 to 18, columns 0 to 59, in the status
// colours. Its 17 rows list the keys on the left and explain tagging and
// sideways scrolling on the right, the two halves parted by a double
// vertical line (BAh) in window column 29, screen column 30. Any key closes
// it; a resize while it is open draws it again over the screen laid out
// anew.
//
// The modern presentation names itself and F10's shell in today's words,
// and has more pages with its own keys, turned with PgDn and PgUp (F1 goes
// on to the next page, and from the last back to the first); each page but
// the last names the next on its last row, where the classic page has no
// note.
#include "viewer/screens/help_window.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "screen/cells.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_areas.h"

namespace {

constexpr int kHelpTextCol = 1;
constexpr char kHelpTitle[] = "RUMBO HELP WINDOW";
constexpr char kModernHelpTitle[] = "KORVANE HELP WINDOW";
constexpr char kHelpFooter[] = "PRESS ANY KEY TO CONTINUE";

constexpr size_t kKeysWidth = 29;
constexpr size_t kRowWidth = 57;
constexpr char kSeparator = '\xBA';

struct HelpRow {
    const char* keys;
    const char* note;
};

// The spacing inside each text is the program's own: the "=" of every key
// stands in column 9.
constexpr HelpRow kHelpRows[] = {
    {"ESC      =  EXIT", "To tag lines press the"},
    {"F1       =  HELP", "ALT-T keys then move the"},
    {"F2       =  NEW FILE", "cursor up or down to tag"},
    {"F3       =  FIND", "a block of lines.  The"},
    {"F4       =  FIND AGAIN", "tagged lines will appear"},
    {"F10      =  GOTO DOS", "in reverse video.  Press"},
    {"P        = PRINT ENTIRE FILE", "ALT-T again when the block"},
    {"CUR-UP   = UP 1 LINE", "has been selected."},
    {"CUR-DOWN = DOWN 1 LINE", ""},
    {"PG-DOWN  = DOWN 1 PAGE", "Pressing the PG-UP or"},
    {"PG-UP    = UP 1 PAGE", "PG-DOWN keys will cancel"},
    {"HOME     = TO TOP OF FILE", "the tagging operation."},
    {"END      = TO BOTTOM OF FILE", ""},
    {"ALT-U    = UNTAG ALL LINES", ""},
    {"ALT-T    = TAG LINES", "CUR-RIGHT = SCROLL RIGHT"},
    {"ALT-P    = PRINT TAGGED LINES", "CUR-LEFT  = SCROLL LEFT"},
    {"ALT-I    = SHOW INDEX", ""},
};

// The row of F10, which starts the user's shell.
constexpr size_t kShellRow = 5;
constexpr char kModernShellKeys[] = "F10      =  SHELL";
constexpr char kMoreKeysNote[] = "PG-DOWN   = MORE KEYS";

constexpr HelpRow kMoreKeysRows[] = {
    {"ALT-L    = GO TO LINE OR %", "ALT-L takes a line number"},
    {"SHIFT-F3 = FIND BACKWARDS", "(12345) or a share of the"},
    {"SHIFT-F4 = FIND BACK AGAIN", "file (50%)."},
    {"ALT-R    = READ FILE AGAIN", ""},
    {"F        = FOLLOW THE END", "The text found shows in"},
    {"/        = FIND", "its own colour until the"},
    {"?        = FIND BACKWARDS", "next move."},
    {"n        = REPEAT SEARCH", ""},
    {"N        = REPEAT, OTHER WAY", "With --mouse the wheel"},
    {"SPACE    = DOWN 1 PAGE", "moves 3 lines, a click on"},
    {"b        = UP 1 PAGE", "a text line puts the bar"},
    {"g        = TO TOP OF FILE", "there, and a click on the"},
    {"G        = TO BOTTOM OF FILE", "key bar presses its key."},
    {"j        = DOWN 1 LINE", ""},
    {"k        = UP 1 LINE", "CTRL-RIGHT = HALF RIGHT"},
    {"q        = EXIT", "CTRL-LEFT  = HALF LEFT"},
    {"", kMoreKeysNote},
};

constexpr HelpRow kPagerKeysRows[] = {
    {"h        = HELP", "A number typed before a"},
    {"f CTRL-F = DOWN 1 PAGE", "key counts: 5j is 5 lines"},
    {"CTRL-B   = UP 1 PAGE", "down, 5 SPACE the window"},
    {"d CTRL-D = DOWN HALF A PAGE", "5 lines on; 123g and 123G"},
    {"u CTRL-U = UP HALF A PAGE", "go to line 123, 50p and"},
    {"e CTRL-E = DOWN 1 LINE", "50% halfway. A number"},
    {"y CTRL-Y = UP 1 LINE", "before d or u is their"},
    {"p %      = TO N PER CENT", "size from then on."},
    {"v        = EDIT THE FILE", ""},
    {"CTRL-L   = REPAINT SCREEN", "v opens $VISUAL, $EDITOR"},
    {"CTRL-Z   = SUSPEND", "or vi at the current line"},
    {"", "and reads the file again"},
    {"", "once it ends."},
    {"", ""},
    {"", "CTRL-Z stops Korvane; the"},
    {"", "shell's fg brings it back."},
    {"", "PG-UP     = PAGE BEFORE"},
};

static_assert(std::size(kMoreKeysRows) == std::size(kHelpRows));
static_assert(std::size(kPagerKeysRows) == std::size(kHelpRows));

using HelpPage = std::span<const HelpRow>;
constexpr HelpPage kClassicPages[] = {kHelpRows};
constexpr HelpPage kModernPages[] = {kHelpRows, kMoreKeysRows, kPagerKeysRows};

// A help row as it is shown: both halves filled with blanks to their widths.
std::string help_row_text(const char* keys, const char* note) {
    std::string text(keys);
    text.resize(kKeysWidth, ' ');
    text += kSeparator;
    text += note;
    text.resize(kRowWidth, ' ');
    return text;
}

std::span<const HelpPage> help_pages() {
    if (presentation.own_keys) return kModernPages;
    return kClassicPages;
}

// Row i of the page as the presentation words it.
HelpRow shown_row(size_t page, size_t i) {
    HelpRow row = help_pages()[page][i];
    if (page != 0) return row;
    if (presentation.todays_words && i == kShellRow) row.keys = kModernShellKeys;
    if (presentation.own_keys && i + 1 == std::size(kHelpRows)) row.note = kMoreKeysNote;
    return row;
}

void draw_help_page(size_t page) {
    const ScreenRect window = help_window();
    const char* title = presentation.todays_words ? kModernHelpTitle : kHelpTitle;
    open_window(window, palette.attr_status, WindowStyle::plain, title, kHelpFooter);
    for (size_t i = 0; i < help_pages()[page].size(); ++i) {
        const HelpRow row = shown_row(page, i);
        const std::string text = help_row_text(row.keys, row.note);
        put_strn(window.top + 1 + static_cast<int>(i), window.left + kHelpTextCol,
                 palette.attr_status, text.c_str(), window.right - window.left);
    }
}

// The page that a key turns to; none when the key closes the window, as
// every key does where there is one page.
std::optional<size_t> page_after(size_t page, KeyCode key) {
    const size_t last = help_pages().size() - 1;
    if (last == 0) return std::nullopt;
    if (key == key_page_down) return std::min(page + 1, last);
    if (key == key_page_up) return page == 0 ? 0 : page - 1;
    if (key == key_f1) return page == last ? 0 : page + 1;
    return std::nullopt;
}

}  // namespace

void show_help() {
    size_t page = 0;
    draw_help_page(page);
    for (;;) {
        const KeyCode key = key_read_or_event();
        if (key == key_resize) {
            repaint_under_popup();
            draw_help_page(page);
            continue;
        }
        if (is_host_event(key)) continue;
        const std::optional<size_t> next = page_after(page, key);
        if (!next) break;
        page = *next;
        draw_help_page(page);
    }
    repaint_under(help_window());
}
