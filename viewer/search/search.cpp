// F3 and F4, Shift-F3 and Shift-F4. The pattern lives in search_text for the
// whole run; the F3 field edits it in place, and a hex-form pattern is
// replaced there by its decoded bytes. search_literal tells how the last
// accepted pattern matches, search_direction which way it was looked for.
// A backward search never wraps either: it looks at the lines above the
// current one, nearest first.
//
// The modern presentation's field edits the pattern as characters
// (search_characters), as they were typed. A case-blind pattern is matched
// in the document's encoding, against each line as it shows, and in a
// UTF-8 document with every letter folded; a hex-form pattern, decoded into
// search_text, still matches the file's bytes, and the field shows its
// bytes as the document's characters next time.
//
// The prompt covers rows 1 to 3 (the prompt window that the file-name
// prompt shares); once it closes they are painted again.
#include "viewer/search/search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pc/platform.h"
#include "screen/cells.h"
#include "screen/character_cells.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "viewer/document/letter_case.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/search/line_matcher.h"

char search_text[kSearchTextBytes];
std::u32string search_characters;
bool search_literal;
SearchDirection search_direction = SearchDirection::forward;

namespace {

constexpr int kFieldSize = 69;

constexpr char kPromptTitle[] = "ENTER STRING TO SEARCH FOR";
constexpr char kPromptFooter[] = "ESC TO ABORT--ENTER TO ACCEPT";
constexpr char kSearchingNotice[] = "SEARCHING..";
constexpr char kNotFoundMessage[] = "String not found - Press a key to continue";

// After a resize: the screen under the prompt, then the prompt window.
void repaint_search_prompt() {
    repaint_under_popup();
    open_prompt_window(kPromptTitle, kPromptFooter);
}

// The pattern as it matches the document now.
LineMatcher current_matcher() {
    if (search_literal || !presentation.user_characters)
        return LineMatcher(search_text, search_literal);
    const SearchRules rules{.as_shown = presentation.decoded_text,
                            .fold_beyond = document_is_utf8()};
    return LineMatcher(bytes_in(document_charset(), search_characters), false, rules);
}

// Scans from `from` on, or back, with the current pattern; when nothing
// matches, says so and waits for a key.
LineRec* scan_with_notices(LineRec* from, SearchDirection direction) {
    put_str(prompt_window().bottom, kPromptFieldCol, attr_busy, kSearchingNotice);
    const LineMatcher matcher = current_matcher();
    LineRec* found = direction == SearchDirection::forward ? scan_lines(from, matcher)
                                                           : scan_lines_back(from, matcher);
    if (!found) show_prompt_message(kNotFoundMessage);
    return found;
}

bool has_pattern() {
    return presentation.user_characters ? !search_characters.empty() : search_text[0] != '\0';
}

// Lets the user edit the pattern; the key that ended the field. The
// classic field edits search_text's code page 437 characters, and what was
// typed stays whichever key ended it.
KeyCode edit_pattern() {
    const FieldSpec field = prompt_field(kFieldSize, status_line_counter(), repaint_search_prompt);
    if (presentation.user_characters) return edit_field(field, search_characters);
    std::u32string pattern = characters_in(Charset::cp437, search_text);
    const KeyCode key = edit_field(field, pattern);
    const std::string bytes = bytes_in(Charset::cp437, pattern);
    bytes.copy(search_text, kSearchTextBytes - 1);
    search_text[bytes.size()] = '\0';
    return key;
}

// The pattern that the field accepted: in the hex form, its bytes.
void take_pattern() {
    if (!presentation.user_characters) {
        search_literal = decode_hex_pattern(search_text);
        return;
    }
    const std::string typed = bytes_in(Charset::utf8, search_characters);
    typed.copy(search_text, kSearchTextBytes - 1);
    search_text[std::min(typed.size(), size_t{kSearchTextBytes - 1})] = '\0';
    search_literal = decode_hex_pattern(search_text);
    if (search_literal) search_characters = characters_in(document_charset(), search_text);
}

// The pattern over the prompt's field, shown, not edited.
void show_pattern() {
    const int width = prompt_window().right - 1;
    if (presentation.user_characters) {
        put_characters(kPromptFieldRow, kPromptFieldCol, attr_prompt, search_characters, width);
    } else {
        put_strn(kPromptFieldRow, kPromptFieldCol, attr_prompt, search_text, width);
    }
}

// Where a search without asking starts: the line after the current one, or
// the one before it.
LineRec* line_beyond_current(SearchDirection direction) {
    if (!cur_line) return nullptr;
    return direction == SearchDirection::forward ? next_line(cur_line) : prev_line(cur_line);
}

// F3 and Shift-F3: forward from the current line itself, back from the one
// above it.
LineRec* ask_and_find(SearchDirection direction) {
    open_prompt_window(kPromptTitle, kPromptFooter);
    const KeyCode key = edit_pattern();
    LineRec* found = nullptr;
    if (key == key_enter) {
        take_pattern();
        search_direction = direction;
        LineRec* from =
            direction == SearchDirection::forward ? cur_line : line_beyond_current(direction);
        found = scan_with_notices(from, direction);
    }
    close_prompt_window();
    return found;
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
    search_characters.clear();
    search_literal = false;
    search_direction = SearchDirection::forward;
}

LineRec* find_first() {
    return ask_and_find(SearchDirection::forward);
}

LineRec* find_again() {
    return find_again_toward(SearchDirection::forward);
}

LineRec* find_back() {
    return ask_and_find(SearchDirection::backward);
}

LineRec* find_back_again() {
    return find_again_toward(SearchDirection::backward);
}

// Repeats the last search from the line after (or before) the current one.
// Without a pattern, or without such a line, nothing shows.
LineRec* find_again_toward(SearchDirection direction) {
    LineRec* from = line_beyond_current(direction);
    if (!has_pattern() || !from) return nullptr;
    open_prompt_window(kPromptTitle, kPromptFooter);
    show_pattern();
    LineRec* found = scan_with_notices(from, direction);
    close_prompt_window();
    return found;
}

SearchDirection opposite(SearchDirection direction) {
    return direction == SearchDirection::forward ? SearchDirection::backward
                                                 : SearchDirection::forward;
}

std::optional<TextRange> found_text_in(const LineRec* line) {
    return current_matcher().find_in_line(line);
}
