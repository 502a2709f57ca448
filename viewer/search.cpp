// F3 and F4. The pattern lives in search_text for the whole run; the F3
// field edits it in place, and a hex-form pattern is replaced there by its
// decoded bytes. search_literal tells how the last accepted pattern matches.
//
// The prompt covers rows 1 to 3 (saved in the prompt save area that the
// file-name prompt shares) and is always removed by restoring them.
#include "viewer/search.h"

#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "viewer/file_prompt.h"
#include "viewer/layout.h"
#include "viewer/letter_case.h"
#include "viewer/line_matcher.h"
#include "viewer/palette.h"
#include "viewer/relayout.h"
#include "viewer/screen_paint.h"

char search_text[kSearchTextBytes];
bool search_literal;

namespace {

constexpr int kFieldSize = 69;

constexpr char kPromptTitle[] = "ENTER STRING TO SEARCH FOR";
constexpr char kPromptFooter[] = "ESC TO ABORT--ENTER TO ACCEPT";
constexpr char kSearchingNotice[] = "SEARCHING..";
constexpr char kNotFoundMessage[] = "String not found - Press a key to continue";

// Scans from `from` on with the current pattern; when nothing matches, says
// so and waits for a key.
LineRec* scan_with_notices(LineRec* from) {
    const ScreenRect window = prompt_window();
    put_str(window.bottom, kPromptFieldCol, attr_busy, kSearchingNotice);
    const LineMatcher matcher(search_text, search_literal);
    LineRec* found = scan_lines(from, matcher);
    if (!found) {
        clear_rect(kPromptFieldRow, kPromptFieldCol, kPromptFieldRow, window.right - 1,
                   attr_prompt);
        put_str(kPromptFieldRow, kPromptFieldCol, attr_prompt, kNotFoundMessage);
        bios_read_key();
    }
    return found;
}

// After a resize: the screen under the prompt, then the prompt window.
void repaint_search_prompt() {
    repaint_under_popup();
    open_prompt_window(kPromptTitle, kPromptFooter);
}

// The value of one (upper-cased) hex digit; other characters are not
// rejected but give whatever this arithmetic makes of them.
uint8_t hex_digit_value(char digit) {
    const auto code = static_cast<uint8_t>(digit);
    return static_cast<uint8_t>(code < 'A' ? code - '0' : code - 'A' + 10);
}

bool ends_hex_digits(char ch) {
    return ch == '\0' || ch == '\'';
}

}  // namespace

// The decoded bytes are written over the text as it is read: byte k comes
// from characters 2 + 2k and 3 + 2k, so no unread character is overwritten
// and no scratch buffer can overflow, however long the text.
bool decode_hex_pattern(char* text) {
    if ((text[0] != 'X' && text[0] != 'x') || text[1] != '\'') return false;
    upper_case_in_place(text, std::strlen(text));
    char* out = text;
    for (const char* in = text + 2; !ends_hex_digits(in[0]) && !ends_hex_digits(in[1]); in += 2) {
        const auto high = static_cast<uint8_t>(hex_digit_value(in[0]) << 4);
        *out++ = static_cast<char>(high | hex_digit_value(in[1]));
    }
    *out = '\0';
    return true;
}

void reset_search() {
    std::memset(search_text, 0, sizeof search_text);
    search_literal = false;
}

LineRec* find_first() {
    open_prompt_window(kPromptTitle, kPromptFooter);
    const KeyCode key =
        edit_field(kPromptFieldRow, kPromptFieldCol, search_text, kFieldSize, attr_prompt,
                   kFieldSize, status_line_counter(), repaint_search_prompt);
    LineRec* found = nullptr;
    if (key == key_enter) {
        search_literal = decode_hex_pattern(search_text);
        found = scan_with_notices(cur_line);
    }
    close_prompt_window();
    return found;
}

// Repeats the last search from the line after the current one. Without a
// pattern, or without a line after this one (or any line), nothing shows.
LineRec* find_again() {
    if (search_text[0] == '\0' || !cur_line || !next_line(cur_line)) return nullptr;
    open_prompt_window(kPromptTitle, kPromptFooter);
    put_strn(kPromptFieldRow, kPromptFieldCol, attr_prompt, search_text, prompt_window().right - 1);
    LineRec* found = scan_with_notices(next_line(cur_line));
    close_prompt_window();
    return found;
}
