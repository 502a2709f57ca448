// F3 and F4, Shift-F3 and Shift-F4. The pattern (search_pattern.h) lasts
// the whole run, with the way it was last looked for. A backward search never
// wraps either: it looks at the lines above the current one, nearest first.
//
// The modern presentation's field edits the pattern as characters, as they
// were typed; the PC's edits its code page 437 bytes. A case-blind pattern
// is matched in the document's encoding, and in the modern presentation
// against each line as it shows and, in a UTF-8 or Windows-1252 document,
// with every letter folded; a hex-form pattern matches the file's bytes.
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
#include "viewer/document/document_input.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/relayout.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/line_scan.h"
#include "viewer/search/pattern_search.h"
#include "viewer/search/search_marks.h"
#include "viewer/search/search_matcher.h"
#include "viewer/search/view_scan.h"

namespace {

constexpr int kFieldSize = 69;

constexpr char kPromptTitle[] = "ENTER STRING TO SEARCH FOR";
constexpr char kPromptFooter[] = "ESC TO ABORT--ENTER TO ACCEPT";
constexpr char kSearchingNotice[] = "SEARCHING..";
constexpr PromptMessage kNotFoundMessage{"String not found - Press a key to continue",
                                         "String not found"};

// Scans from the place on, or back, for the search that stands; when
// nothing matches, says so as the presentation's prompts do, unless more
// lines to search forward are being counted. A scan that ESC stopped says
// nothing more.
std::optional<LineMatch> scan_with_notices(uint64_t from, SearchDirection direction) {
    put_str(open_prompt_rect().bottom, kPromptFieldCol, palette.attr_busy, kSearchingNotice);
    show_matches_of_last_search();
    const std::optional<SearchMatcher> matcher = matcher_for(last_search);
    ScanOutcome outcome;
    if (matcher) outcome = scan_shown_lines(*matcher, direction, from, escape_waits);
    last_search.awaits_lines = !outcome.match && !outcome.stopped && matcher &&
                               direction == SearchDirection::forward && lines_being_counted();
    if (!outcome.match && !outcome.stopped && !last_search.awaits_lines) tell_not_found();
    return outcome.match;
}

// Lets the user edit the pattern; the key that ended the field. What was
// typed stays whichever key ended it.
KeyCode edit_pattern() {
    std::u32string characters = last_search.pattern.characters();
    const KeyCode key = edit_field(prompt_field(kFieldSize, status_line_counter()), characters);
    last_search.pattern.edit(characters);
    return key;
}

// The pattern over the prompt's field, shown, not edited.
void show_pattern() {
    const int width = prompt_window().right - 1;
    const std::u32string& characters = last_search.pattern.characters();
    if (presentation.user_characters) {
        put_characters(kPromptFieldRow, kPromptFieldCol, palette.attr_prompt, characters, width);
    } else {
        const std::string bytes = bytes_in(Charset::cp437, characters);
        put_strn(kPromptFieldRow, kPromptFieldCol, palette.attr_prompt, bytes.c_str(), width);
    }
}

// A search without asking, in the prompt's window with its pattern shown.
std::optional<LineMatch> scan_shown(uint64_t from, SearchDirection direction) {
    open_prompt_window(kPromptTitle, kPromptFooter);
    show_pattern();
    const std::optional<LineMatch> found = scan_with_notices(from, direction);
    close_prompt_window();
    return found;
}

// F3 and Shift-F3: forward from the current line itself, back from the one
// above it.
std::optional<LineMatch> ask_and_find(SearchDirection direction) {
    last_search.awaits_lines = false;
    open_prompt_window(kPromptTitle, kPromptFooter);
    const KeyCode key = edit_pattern();
    std::optional<LineMatch> found;
    if (key == key_enter) {
        last_search.pattern.accept();
        last_search.expression = false;
        last_search.direction = direction;
        const ScanStart start = direction == SearchDirection::forward ? ScanStart::current_line
                                                                      : ScanStart::beyond_current;
        if (const std::optional<uint64_t> from = scan_start(start, direction)) {
            found = scan_with_notices(*from, direction);
        } else {
            show_prompt_message(kNotFoundMessage);
        }
    }
    close_prompt_window();
    return found;
}

}  // namespace

void reset_search() {
    last_search = LastSearch{};
}

void take_presentations_case_rule() {
    last_search.case_rule = presentation.search_case;
}

std::optional<LineMatch> find_first() {
    return ask_and_find(SearchDirection::forward);
}

std::optional<LineMatch> find_again() {
    return find_again_toward(SearchDirection::forward);
}

std::optional<LineMatch> find_back() {
    return ask_and_find(SearchDirection::backward);
}

std::optional<LineMatch> find_back_again() {
    return find_again_toward(SearchDirection::backward);
}

// Repeats the last search from the line after (or before) the current one.
// Without a pattern, or without such a line, nothing shows.
std::optional<LineMatch> find_again_toward(SearchDirection direction) {
    const std::optional<uint64_t> from = scan_start(ScanStart::beyond_current, direction);
    last_search.awaits_lines = false;
    if (last_search.pattern.empty()) return std::nullopt;
    if (!from) {
        // The current line is the last counted: the rest may hold it.
        last_search.awaits_lines = direction == SearchDirection::forward &&
                                   matcher_for(last_search) && lines_being_counted();
        return std::nullopt;
    }
    return scan_shown(*from, direction);
}

std::optional<LineMatch> find_from_end(const std::string& text, SearchDirection direction) {
    last_search.awaits_lines = false;
    last_search.pattern.edit(characters_in(user_charset(), text));
    last_search.pattern.accept_as_typed();
    last_search.expression = true;
    last_search.direction = direction;
    const std::optional<uint64_t> from = scan_start(ScanStart::far_end, direction);
    if (last_search.pattern.empty() || !from) return std::nullopt;
    return scan_shown(*from, direction);
}

std::optional<LineMatch> find_on_from(Line from) {
    const std::optional<SearchMatcher> matcher = matcher_for(last_search);
    if (!from || !matcher) return std::nullopt;
    return scan_shown_lines(*matcher, SearchDirection::forward, shown_place_of(from), nullptr)
        .match;
}

void tell_not_found() {
    if (last_search.expression) {
        tell_pattern_not_found();
    } else {
        show_prompt_message(kNotFoundMessage);
    }
}
