// F1: the help window over rows 0 to 18, columns 0 to 59, in the status
// colours. Its 17 rows list the keys on the left and explain tagging and
// sideways scrolling on the right, the two halves parted by a double
// vertical line (BAh) in window column 29, screen column 30. Any key closes
// it; a resize while it is open draws it again over the screen laid out
// anew.
//
// The modern presentation has a second page with its own keys, shown with
// PgDn (or F1) and left with PgUp (or F1); its first page names it on the
// last row, where the classic page has no note.
#include "viewer/screens/help_window.h"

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
    {"", "PG-UP     = FIRST PAGE"},
};
static_assert(std::size(kMoreKeysRows) == std::size(kHelpRows));

enum class HelpPage { keys, more_keys };

// A help row as it is shown: both halves filled with blanks to their widths.
std::string help_row_text(const char* keys, const char* note) {
    std::string text(keys);
    text.resize(kKeysWidth, ' ');
    text += kSeparator;
    text += note;
    text.resize(kRowWidth, ' ');
    return text;
}

std::span<const HelpRow> rows_of(HelpPage page) {
    if (page == HelpPage::more_keys) return kMoreKeysRows;
    return kHelpRows;
}

void draw_help_page(HelpPage page) {
    const ScreenRect window = help_window();
    open_window(window, palette.attr_status, WindowStyle::plain, kHelpTitle, kHelpFooter);
    const std::span<const HelpRow> rows = rows_of(page);
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool names_more =
            presentation.own_keys && page == HelpPage::keys && i + 1 == rows.size();
        const std::string text =
            help_row_text(rows[i].keys, names_more ? kMoreKeysNote : rows[i].note);
        put_strn(window.top + 1 + static_cast<int>(i), window.left + kHelpTextCol,
                 palette.attr_status, text.c_str(), window.right - window.left);
    }
}

// The page that a key turns to in the modern presentation; none when the
// key closes the window, as every key does in the classic one.
std::optional<HelpPage> page_after(HelpPage page, KeyCode key) {
    if (!presentation.own_keys) return std::nullopt;
    if (key == key_page_down) return HelpPage::more_keys;
    if (key == key_page_up) return HelpPage::keys;
    if (key == key_f1) return page == HelpPage::keys ? HelpPage::more_keys : HelpPage::keys;
    return std::nullopt;
}

}  // namespace

void show_help() {
    HelpPage page = HelpPage::keys;
    draw_help_page(page);
    for (;;) {
        const KeyCode key = key_read_or_event();
        if (key == key_resize) {
            repaint_under_popup();
            draw_help_page(page);
            continue;
        }
        if (is_host_event(key)) continue;
        const std::optional<HelpPage> next = page_after(page, key);
        if (!next) break;
        page = *next;
        draw_help_page(page);
    }
    repaint_under(help_window());
}
