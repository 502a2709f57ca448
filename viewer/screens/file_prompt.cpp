// The file-name prompt over rows 1 to 3, the splash screen it opens on at
// start-up, and the prompt window that it shares with the search prompt.
//
// view_file is a string of any length; the prompt edits it in a field of 78
// characters. A longer name that the user leaves as it is stays whole, so
// that it still opens the same file; once the field is changed, its text is
// the name. The modern presentation's field edits the name's characters in
// the user's character set, and a name the user typed is those characters'
// bytes, as the user's system names its files.
//
// The prompt window spans the screen's width.
#include "viewer/screens/file_prompt.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"
#include "screen/cells.h"
#include "screen/format.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "viewer/document/line_store.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_areas.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

namespace {

constexpr int kFieldSize = kFileFieldSize;
constexpr char kPromptTitle[] = "ENTER FILESPEC TO VIEW";
constexpr char kPromptFooter[] = "ESC TO EXIT";
constexpr char kGoBackFooter[] = "ESC TO GO BACK";

constexpr uint8_t kLightShade = 0xB0;
constexpr char kSplashTitle[] = "KORVANE VERSION 1.0";
constexpr char kSplashMaker[] = "DUNMARSH";

// ESC at today's prompt goes back to the document, where there is one.
const char* prompt_footer() {
    return presentation.todays_prompts && !view.splash_active ? kGoBackFooter : kPromptFooter;
}

// The prompt window that is open, as it was opened.
struct OpenPrompt {
    const char* title = nullptr;
    const char* footer = nullptr;
    PromptPlace place = PromptPlace::top;
};
OpenPrompt open_prompt;

// The columns inside the prompt window from the field on.
int prompt_field_columns() {
    return open_prompt_rect().right - kPromptFieldCol;
}

// The prompt field's backdrop: the screen under the prompt, then the prompt
// window again, as wide as the screen is now (and at its foot, for a prompt
// there).
FieldPlace repaint_prompt(KeyCode event) {
    repaint_under_popup_after(event);
    open_prompt_window(open_prompt.title, open_prompt.footer, open_prompt.place);
    return {open_prompt_rect().top + 1, prompt_field_columns()};
}

// The splash prompt has no status line for the column counter.
std::optional<ColumnCounter> field_counter() {
    if (view.splash_active) return std::nullopt;
    return status_line_counter();
}

// The characters of a name: the user's character set's in the modern
// presentation, code page 437 in the classic one.
Charset name_charset() {
    return presentation.user_characters ? user_charset() : Charset::cp437;
}

// Lets the user edit view_file's characters; returns the key that ended the
// field. A name left as it was keeps its bytes, even those that are no
// characters of the user's set; the classic field's text is the name also
// whenever the whole name fits it, as the PC's field trimmed it.
KeyCode edit_view_file() {
    const std::u32string name = characters_in(name_charset(), view.view_file);
    const FieldSpec spec = prompt_field(kFieldSize, field_counter());
    std::u32string field = name.substr(0, static_cast<size_t>(spec.size));
    const std::u32string shown = field.substr(0, field.find_last_not_of(U' ') + 1);
    const KeyCode key = edit_field(spec, field);
    const bool pc_takes_field =
        !presentation.user_characters && view.view_file.size() <= kFieldSize;
    if (field != shown || pc_takes_field) view.view_file = bytes_in(name_charset(), field);
    return key;
}

}  // namespace

// Today's prompts hold at least what the window's width shows.
FieldSpec prompt_field(int size, std::optional<ColumnCounter> counter) {
    const ScreenRect window = open_prompt_rect();
    const int inside = prompt_field_columns();
    const int held = presentation.todays_prompts ? std::max(size, inside) : size;
    return {
        .row = window.top + 1,
        .col = kPromptFieldCol,
        .size = held,
        .vis = std::min(held, inside),
        .attr = palette.attr_prompt,
        .characters = presentation.user_characters ? FieldCharacters::unicode
                                                   : FieldCharacters::code_page_437,
        .manners = presentation.todays_prompts ? FieldManners::today : FieldManners::pc,
        .counter = counter,
        .backdrop = repaint_prompt,
    };
}

void open_prompt_window(const char* title, const char* footer, PromptPlace place) {
    open_prompt = {title, footer, place};
    open_window(open_prompt_rect(), palette.attr_prompt, WindowStyle::plain, title, footer);
}

ScreenRect open_prompt_rect() {
    return open_prompt.place == PromptPlace::top ? prompt_window() : bottom_prompt_window();
}

void set_prompt_footer(const char* footer) {
    open_prompt.footer = footer;
    const ScreenRect window = open_prompt_rect();
    win_footer(window.bottom, window.left, window.right, palette.attr_prompt, footer);
}

void close_prompt_window() {
    repaint_under(open_prompt_rect());
}

void show_prompt_message(const PromptMessage& message) {
    if (presentation.todays_prompts) {
        show_message(message.today);
        return;
    }
    clear_rect(kPromptFieldRow, kPromptFieldCol, kPromptFieldRow, prompt_window().right - 1,
               palette.attr_prompt);
    put_str(kPromptFieldRow, kPromptFieldCol, palette.attr_prompt, message.pc);
    bios_read_key();
}

bool ask_filespec() {
    open_prompt_window(kPromptTitle, prompt_footer());
    const KeyCode key = edit_view_file();
    close_prompt_window();
    return key != key_esc;
}

namespace {

// Why the name is not viewed, as today's programs say it; nothing when it
// is. Only a regular file is opened to tell: a FIFO's open waits for a
// writer, maybe for good, and a device may never end, either holding the
// viewer; a stream is viewed by naming it on the command line or piping it.
std::optional<std::string> open_failure(const std::string& name) {
    std::string why = "not a regular file";
    if (const int error = dos_open_error(name.c_str()); error != 0) {
        why = std::strerror(error);
    } else if (names_regular_file(name.c_str())) {
        return std::nullopt;
    }
    return "cannot open " + name + ": " + why;
}

// Today's splash prompt, until a name that opens or ESC.
bool ask_until_a_name_opens() {
    for (;;) {
        if (!ask_filespec()) return false;
        if (view.view_file.empty()) continue;
        const std::optional<std::string> failure = open_failure(view.view_file);
        if (!failure) break;
        show_message(*failure);
    }
    dismiss_message();
    return true;
}

}  // namespace

bool ask_another_file() {
    const std::string shown = view.view_file;
    if (ask_filespec() && !view.view_file.empty()) {
        // A stream's own name keeps the stream, which is not opened again.
        if (view.view_file == shown && document.reload_name.empty()) return true;
        const std::optional<std::string> failure = open_failure(view.view_file);
        if (!failure) return true;
        show_message(*failure);
    }
    view.view_file = shown;
    return false;
}

bool show_splash_prompt() {
    paint_splash();
    view.splash_active = true;
    const bool accepted = presentation.todays_prompts ? ask_until_a_name_opens() : ask_filespec();
    view.splash_active = false;
    return accepted;
}

void paint_splash() {
    const ScreenRect screen = whole_screen();
    fill_rect(screen.top, screen.left, screen.bottom, screen.right, kLightShade, palette.attr_text);
    put_fmt(splash_title_row(), splash_text_col(), palette.attr_text, "%|*s", kSplashTextWidth,
            kSplashTitle);
    put_fmt(splash_title_row() + 1, splash_text_col(), palette.attr_text, "%|*s", kSplashTextWidth,
            kSplashMaker);
}
