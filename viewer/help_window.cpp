// F1: the help window over rows 0 to 18, columns 0 to 59, in the status
// colours. Its 17 rows list the keys on the left and explain tagging and
// sideways scrolling on the right, the two halves parted by a double
// vertical line (BAh) in window column 29, screen column 30. Any key closes
// it; a resize while it is open draws it again over the screen laid out
// anew.
#include "viewer/help_window.h"

#include <cstdint>
#include <string>
#include <vector>

#include "screen/cells.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "viewer/layout.h"
#include "viewer/palette.h"
#include "viewer/relayout.h"
#include "viewer/screen_areas.h"

namespace {

constexpr int kHelpTextCol = 1;
constexpr char kHelpTitle[] = "RUMBO HELP WINDOW";
constexpr char kHelpFooter[] = "PRESS ANY KEY TO CONTINUE";

constexpr size_t kKeysWidth = 29;
constexpr size_t kRowWidth = 57;
constexpr char kSeparator = '\xBA';

std::vector<uint8_t> help_save_area;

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

// A help row as it is shown: both halves filled with blanks to their widths.
std::string help_row_text(const HelpRow& row) {
    std::string text(row.keys);
    text.resize(kKeysWidth, ' ');
    text += kSeparator;
    text += row.note;
    text.resize(kRowWidth, ' ');
    return text;
}

// Saves what the window covers, then draws it.
void open_help_window() {
    const ScreenRect window = help_window();
    save_area(window, help_save_area);
    open_window(window, attr_status, WindowStyle::plain, kHelpTitle, kHelpFooter);
    int row = window.top + 1;
    for (const HelpRow& help_row : kHelpRows) {
        put_strn(row++, window.left + kHelpTextCol, attr_status, help_row_text(help_row).c_str(),
                 window.right - window.left);
    }
}

}  // namespace

void show_help() {
    open_help_window();
    for (KeyCode key = key_read_or_event(); is_host_event(key); key = key_read_or_event()) {
        if (key != key_resize) continue;
        repaint_under_popup();
        open_help_window();
    }
    restore_area(help_window(), help_save_area);
}
