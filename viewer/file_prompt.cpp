// The file-name prompt over rows 1 to 3, the splash screen it opens on at
// start-up, and the prompt save area that it shares with the search prompt.
//
// view_file is a string of any length; the prompt edits it in a field of 78
// characters. A longer name that the user leaves as it is stays whole, so
// that it still opens the same file; once the field is changed, its text is
// the name.
#include "viewer/file_prompt.h"

#include <optional>
#include <string>

#include "screen/cells.h"
#include "screen/format.h"
#include "screen/keyboard.h"
#include "screen/text_helpers.h"
#include "screen/windows.h"
#include "viewer/layout.h"
#include "viewer/palette.h"
#include "viewer/screen_paint.h"
#include "viewer/view_state.h"

uint8_t prompt_save_area[scr_save_bytes(kPromptTop, 0, kPromptBottom, kLastCol)];

namespace {

constexpr int kFieldSize = kPromptInsideWidth;
constexpr char kPromptTitle[] = "ENTER FILESPEC TO VIEW";
constexpr char kPromptFooter[] = "ESC TO EXIT";

constexpr uint8_t kLightShade = 0xB0;
constexpr int kSplashTitleRow = 10;
constexpr int kSplashTitleCol = 20;
constexpr char kSplashTitle[] = "KORVANE VERSION 1.0";
constexpr char kSplashMaker[] = "DUNMARSH";

// Lets the user edit view_file; returns the key that ended the field. The
// splash prompt has no status line for the column counter.
KeyCode edit_view_file() {
    char field[kFieldSize + 1] = {};
    view_file.copy(field, kFieldSize);
    trim_right(field);
    const std::string shown = field;
    std::optional<ColumnCounter> counter;
    if (!splash_active) counter = status_line_counter();
    const KeyCode key = edit_field(kPromptFieldRow, kPromptFieldCol, field, kFieldSize, attr_prompt,
                                   kFieldSize, counter);
    if (field != shown || view_file.size() <= kFieldSize) view_file = field;
    return key;
}

}  // namespace

void open_prompt_window(const char* title, const char* footer) {
    scr_save(kPromptTop, 0, kPromptBottom, kLastCol, prompt_save_area);
    win_open(kPromptTop, 0, kPromptBottom, kLastCol, attr_prompt, attr_prompt, WindowStyle::plain,
             title, footer);
}

void close_prompt_window() {
    scr_restore(kPromptTop, 0, kPromptBottom, kLastCol, prompt_save_area);
}

bool ask_filespec() {
    open_prompt_window(kPromptTitle, kPromptFooter);
    const KeyCode key = edit_view_file();
    close_prompt_window();
    return key != key_esc;
}

bool show_splash_prompt() {
    fill_rect(0, 0, kLastRow, kLastCol, kLightShade, attr_text);
    splash_active = true;
    put_fmt(kSplashTitleRow, kSplashTitleCol, attr_text, "%|40s", kSplashTitle);
    put_fmt(kSplashTitleRow + 1, kSplashTitleCol, attr_text, "%|40s", kSplashMaker);
    const bool accepted = ask_filespec();
    splash_active = false;
    return accepted;
}
