// F1: the help window over rows 0 to 18, columns 0 to 59, in the status
// colours. Its 17 rows list the keys on the left and explain tagging and
// sideways scrolling on the right, the two halves parted by a double
// vertical line (BAh) in window column 29, screen column 30. Any key closes
// it; a resize while it is open draws it again over the screen laid out
// anew.
//
// The modern presentation names itself and F10's shell in today's words,
// and has three more pages with its own keys, turned with PgDn and PgUp (F1
// goes on to the next page, and from the last back to the first); each page
// but the last names the next on its last row, where the classic page has
// no note. On a screen smaller than
// the window, the window takes what there is: its rows show the keys and
// the notes in lines of their own where the two halves do not fit side by
// side, and PgDn, PgUp and F1 turn a screenful at a time.
#include "viewer/screens/help_window.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// The row of F10, which starts the user's shell, and of the tagged lines'
// look, which the terminal theme gives a colour of its own.
constexpr size_t kShellRow = 5;
constexpr char kModernShellKeys[] = "F10      =  SHELL";
constexpr char kTaggedColourNote[] = "in their own colour.  Press";
constexpr char kMoreKeysNote[] = "PG-DOWN   = MORE KEYS";

constexpr HelpRow kMoreKeysRows[] = {
    {"ALT-L    = GO TO LINE OR %", "ALT-L takes a line number"},
    {"SHIFT-F3 = FIND BACKWARDS", "(12345) or a share of the"},
    {"SHIFT-F4 = FIND BACK AGAIN", "file (50%)."},
    {"ALT-R    = READ FILE AGAIN", ":n ALT-N  = NEXT FILE"},
    {"F        = FOLLOW THE END", "/ ? and & take a regular"},
    {"/        = FIND PATTERN", "expression, as grep -E;"},
    {"?        = FIND PATTERN BACK", "matches show in colour."},
    {"n        = REPEAT SEARCH", ":p ALT-B  = PREVIOUS FILE"},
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
    {"ALT-W -S = WRAP LONG LINES", "and reads the file again"},
    {"# -N     = LINE NUMBERS", "once it ends."},
    {"$        = TO END OF LINE", ""},
    {"0        = TO START OF LINE", "CTRL-Z stops Korvane; the"},
    {"", "shell's fg brings it back."},
    {"", kMoreKeysNote},
};

// The fourth page's: searching as the pagers do.
constexpr HelpRow kSearchKeysRows[] = {
    {"/        = FIND PATTERN", "A pattern is a regular"},
    {"?        = FIND PATTERN BACK", "expression, as grep -E"},
    {"n        = REPEAT SEARCH", "takes it: err(or)?[0-9]+,"},
    {"N        = REPEAT, OTHER WAY", "^start, end$, a|b, \\<w\\>."},
    {"&        = SHOW MATCHING ONLY", "While it is typed, what it"},
    {"&!       = SHOW THE OTHERS", "finds shows; ESC goes back."},
    {"&        = (EMPTY) SHOW ALL", ""},
    {"-i       = CASE-BLIND, BUT", "Every match shows in its"},
    {"           NOT WITH CAPITALS", "colour, the one found bold."},
    {"-I       = CASE-BLIND", ""},
    {"ALT-M    = MARKS ON OR OFF", "FILTERED on the status line"},
    {"ESC      = STOP A SEARCH", "says that & shows only some"},
    {"", "lines; L# is still a line's"},
    {"", "own number, #REC counts the"},
    {"", "lines shown."},
    {"", ""},
    {"", "PG-UP     = PAGE BEFORE"},
};
static_assert(std::size(kMoreKeysRows) == std::size(kHelpRows));
static_assert(std::size(kPagerKeysRows) == std::size(kHelpRows));
static_assert(std::size(kSearchKeysRows) == std::size(kHelpRows));

using HelpPage = std::span<const HelpRow>;
constexpr HelpPage kClassicPages[] = {kHelpRows};
constexpr HelpPage kModernPages[] = {kHelpRows, kMoreKeysRows, kPagerKeysRows, kSearchKeysRows};

std::span<const HelpPage> help_pages() {
    if (presentation.own_keys) return kModernPages;
    return kClassicPages;
}

// Row i of the page as the presentation words it.
HelpRow shown_row(size_t page, size_t i) {
    HelpRow row = help_pages()[page][i];
    if (page != 0) return row;
    if (presentation.todays_words && i == kShellRow) row.keys = kModernShellKeys;
    if (palette_in_terminal_looks() && i == kShellRow) row.note = kTaggedColourNote;
    if (presentation.own_keys && i + 1 == std::size(kHelpRows)) row.note = kMoreKeysNote;
    return row;
}

// A help row as it is shown: both halves filled with blanks to their widths.
std::string help_row_text(const HelpRow& row) {
    std::string text(row.keys);
    text.resize(kKeysWidth, ' ');
    text += kSeparator;
    text += row.note;
    text.resize(kRowWidth, ' ');
    return text;
}

// The help's lines for a window width columns wide inside: a page's rows
// as they stand where they fit, else its keys and then its notes, each
// half in a line of its own.
std::vector<std::string> help_lines(int width) {
    std::vector<std::string> lines;
    for (size_t page = 0; page < help_pages().size(); ++page) {
        std::vector<std::string> notes;
        for (size_t i = 0; i < help_pages()[page].size(); ++i) {
            const HelpRow row = shown_row(page, i);
            if (width >= static_cast<int>(kRowWidth)) {
                lines.push_back(help_row_text(row));
                continue;
            }
            if (*row.keys) lines.emplace_back(row.keys);
            notes.emplace_back(row.note);
        }
        lines.insert(lines.end(), notes.begin(), notes.end());
    }
    return lines;
}

// The window's lines a screenful at a time: on the PC's screen a screenful
// is a page of rows.
struct HelpScreens {
    std::vector<std::string> lines;
    int per_screen;

    static HelpScreens for_window(const ScreenRect& window) {
        const int width = window.right - window.left - 1;
        return {help_lines(width), window.bottom - window.top - 1};
    }
    int last() const { return (static_cast<int>(lines.size()) - 1) / per_screen; }
};

void draw_help_screen(int screen) {
    const ScreenRect window = help_window();
    const HelpScreens screens = HelpScreens::for_window(window);
    const char* title = presentation.todays_words ? kModernHelpTitle : kHelpTitle;
    open_window(window, palette.attr_status, WindowStyle::plain, title, kHelpFooter);
    for (int row = 0; row < screens.per_screen; ++row) {
        const auto line = static_cast<size_t>(screen * screens.per_screen + row);
        if (line >= screens.lines.size()) break;
        put_strn(window.top + 1 + row, window.left + kHelpTextCol, palette.attr_status,
                 screens.lines[line].c_str(), window.right - window.left - 1);
    }
}

// The screenful that a key turns to; none when the key closes the window,
// as every key does where there is one.
std::optional<int> screen_after(int screen, KeyCode key) {
    const int last = HelpScreens::for_window(help_window()).last();
    if (last == 0) return std::nullopt;
    if (key == key_page_down) return std::min(screen + 1, last);
    if (key == key_page_up) return std::max(screen - 1, 0);
    if (key == key_f1) return screen == last ? 0 : screen + 1;
    return std::nullopt;
}

}  // namespace

// A resize may change how many screenfuls there are: the one shown stays,
// or the last. Lines of a stream that come meanwhile are taken in under it.
void show_help() {
    int screen = 0;
    draw_help_screen(screen);
    for (;;) {
        const KeyCode key = key_read_or_event();
        if (repaint_under_popup_after(key)) {
            screen = std::min(screen, HelpScreens::for_window(help_window()).last());
            draw_help_screen(screen);
            continue;
        }
        if (is_host_event(key)) continue;
        const std::optional<int> next = screen_after(screen, key);
        if (!next) break;
        screen = *next;
        draw_help_screen(screen);
    }
    repaint_under(help_window());
}
