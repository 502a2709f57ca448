// F1: the help window over rows 0 to 18, columns 0 to 59, in the status
// colours. Its 17 rows list the keys on the left and explain tagging and
// sideways scrolling on the right, the two halves parted by a double
// vertical line (BAh) in window column 29, screen column 30.
#include "viewer/help_window.h"

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/windows.h"
#include "viewer/palette.h"

namespace {

constexpr int kHelpTop = 0;
constexpr int kHelpBottom = 18;
constexpr int kHelpLeft = 0;
constexpr int kHelpRight = 59;
constexpr int kHelpTextCol = 1;
constexpr int kHelpTextMax = kHelpRight;
constexpr char kHelpTitle[] = "RUMBO HELP WINDOW";
constexpr char kHelpFooter[] = "PRESS ANY KEY TO CONTINUE";

constexpr size_t kKeysWidth = 29;
constexpr size_t kRowWidth = 57;
constexpr char kSeparator = '\xBA';

uint8_t help_save_area[scr_save_bytes(kHelpTop, kHelpLeft, kHelpBottom, kHelpRight)];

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

}  // namespace

void show_help() {
    scr_save(kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, help_save_area);
    win_open(kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, attr_status, attr_status,
             WindowStyle::plain, kHelpTitle, kHelpFooter);
    int row = kHelpTop + 1;
    for (const HelpRow& help_row : kHelpRows) {
        put_strn(row++, kHelpTextCol, attr_status, help_row_text(help_row).c_str(), kHelpTextMax);
    }
    bios_read_key();
    scr_restore(kHelpTop, kHelpLeft, kHelpBottom, kHelpRight, help_save_area);
}
