// While the prompt is open the view shows what the pattern typed so far
// finds, as the view's own state (so that a resize paints it again), and the
// search that stands is that pattern (so that the marks show its matches);
// ESC puts both back as they were.
#include "viewer/search/pattern_search.h"

#include <string>

#include "screen/cells.h"
#include "screen/entry_field.h"
#include "viewer/document/document_input.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/match_mark.h"
#include "viewer/search/search_expression.h"
#include "viewer/search/search_marks.h"
#include "viewer/search/search_matcher.h"
#include "viewer/search/view_scan.h"

namespace {

constexpr int kFieldSize = 200;
constexpr char kForwardTitle[] = "SEARCH FORWARD";
constexpr char kBackwardTitle[] = "SEARCH BACKWARD";
constexpr char kSearchingNotice[] = "SEARCHING..";
constexpr char kNothingFound[] = "PATTERN NOT FOUND";
constexpr char kNotFoundMessage[] = "Pattern not found";

// Where the view stood.
struct ViewPlace {
    Line top_line;
    Line cur_line;
    int cursor_row;
    WrappedTop wrapped_top;
    uint32_t h_offset;
    std::optional<MatchMark> match_mark;
};

ViewPlace view_place() {
    return {view.top_line,    view.cur_line, view.cursor_row,
            view.wrapped_top, view.h_offset, view.match_mark};
}

void put_view_at(const ViewPlace& place) {
    view.top_line = place.top_line;
    view.cur_line = place.cur_line;
    view.cursor_row = place.cursor_row;
    view.wrapped_top = place.wrapped_top;
    view.h_offset = place.h_offset;
    view.match_mark = place.match_mark;
}

// A scan that ran to its end for a pattern over the lines shown then, and
// what it found.
struct Scanned {
    std::u32string pattern;
    SearchCase rule;
    uint64_t lines;
    std::optional<LineMatch> match;
};

// The prompt while it is open.
struct OpenSearch {
    SearchDirection direction;
    ViewPlace start;
    LastSearch before;
    // Where the scans start; none when there is no line that way.
    std::optional<uint64_t> from;
    std::optional<Scanned> last_scan;
    std::string footer;
    // What was typed so far, which the lines that come are searched for.
    std::u32string typed;
};
std::optional<OpenSearch> open_search;
// The prompt's own backdrop, which the search's paints first.
FieldBackdrop prompt_backdrop;

void say_in_footer(const std::string& words) {
    open_search->footer = words;
    set_prompt_footer(open_search->footer.c_str());
}

// The search that stands is the pattern typed, as a regular expression.
void stand_for(const std::u32string& pattern) {
    last_search = open_search->before;
    last_search.pattern.edit(pattern);
    last_search.pattern.accept_as_typed();
    last_search.expression = true;
    last_search.direction = open_search->direction;
    last_search.awaits_lines = false;
    show_matches_of_last_search();
}

// The scan for the pattern that stands, from where the search started; none
// when interrupted.
std::optional<Scanned> scan_for(const std::u32string& pattern, ScanInterrupt interrupt) {
    const OpenSearch& search = *open_search;
    if (search.last_scan && search.last_scan->pattern == pattern &&
        search.last_scan->rule == last_search.case_rule &&
        search.last_scan->lines == shown_line_count())
        return search.last_scan;
    Scanned scanned{pattern, last_search.case_rule, shown_line_count(), std::nullopt};
    const std::optional<SearchMatcher> matcher = matcher_for(last_search);
    if (!matcher || !search.from) return scanned;
    put_str(open_prompt_rect().bottom, kPromptFieldCol, palette.attr_busy, kSearchingNotice);
    const ScanOutcome outcome =
        scan_shown_lines(*matcher, search.direction, *search.from, interrupt);
    set_prompt_footer(open_search->footer.c_str());
    if (outcome.stopped) return std::nullopt;
    scanned.match = outcome.match;
    open_search->last_scan = scanned;
    return scanned;
}

// The rows above the prompt and the status line, painted from the view.
void paint_above_prompt() {
    paint_text_rows(kFirstTextRow, open_prompt_rect().top - 1);
    paint_status();
}

// What the pattern typed so far finds heads the window; what is wrong with
// it, or that it finds nothing, is said in the footer. False when a key
// dropped the scan.
bool follow_typing(const std::u32string& pattern) {
    open_search->typed = pattern;
    const OpenSearch& search = *open_search;
    std::string footer = case_rule_words(search.before.case_rule).brief;
    std::optional<LineMatch> found;
    if (!pattern.empty()) {
        const SearchExpression expression =
            prepare_expression(pattern, search.before.case_rule, document_charset());
        if (!expression.error.empty()) {
            footer = expression.error;
            last_search = search.before;
        } else {
            stand_for(pattern);
            const std::optional<Scanned> scanned = scan_for(pattern, any_key_waits);
            if (!scanned) return false;
            found = scanned->match;
            if (!found) footer = kNothingFound;
        }
    } else {
        last_search = search.before;
    }
    put_view_at(search.start);
    if (found) {
        head_window_with(found->line);
        mark_found_text(*found, text_width());
    }
    say_in_footer(footer);
    paint_above_prompt();
    return true;
}

// Lines that came while the prompt is open (a stream's, or the count's of
// a big file) may hold what the pattern typed found nowhere so far.
FieldPlace backdrop_with_new_lines(KeyCode event) {
    const FieldPlace place = prompt_backdrop(event);
    const std::optional<Scanned>& scanned = open_search->last_scan;
    if (event == key_input && scanned && !scanned->match && scanned->lines != shown_line_count() &&
        scanned->pattern == open_search->typed)
        follow_typing(open_search->typed);
    return place;
}

// ESC, or any key but Enter: the view and the search as they were.
void give_up() {
    put_view_at(open_search->start);
    last_search = open_search->before;
    paint_above_prompt();
}

// Enter: the pattern's line, or none, with the message that nothing matched;
// the window is the command loop's to lay out.
std::optional<LineMatch> search_for(const std::u32string& pattern) {
    stand_for(pattern);
    const std::optional<Scanned> scanned = scan_for(pattern, escape_waits);
    put_view_at(open_search->start);
    paint_above_prompt();
    if (!scanned) return std::nullopt;
    // Forward past the lines counted so far, it may go on in those to come.
    last_search.awaits_lines = !scanned->match &&
                               open_search->direction == SearchDirection::forward &&
                               lines_being_counted();
    if (!scanned->match && !last_search.awaits_lines) tell_pattern_not_found();
    return scanned->match;
}

}  // namespace

void tell_pattern_not_found() {
    show_message(kNotFoundMessage);
}

std::optional<LineMatch> find_pattern(SearchDirection direction) {
    const ScanStart start =
        direction == SearchDirection::forward ? ScanStart::current_line : ScanStart::beyond_current;
    open_search.emplace(OpenSearch{direction,
                                   view_place(),
                                   last_search,
                                   scan_start(start, direction),
                                   std::nullopt,
                                   case_rule_words(last_search.case_rule).brief,
                                   {}});
    open_prompt_window(direction == SearchDirection::forward ? kForwardTitle : kBackwardTitle,
                       open_search->footer.c_str(), PromptPlace::bottom);
    std::u32string pattern = last_search.pattern.characters();
    std::optional<LineMatch> found;
    for (FieldManners manners = FieldManners::today;; manners = FieldManners::editing) {
        FieldSpec field = prompt_field(kFieldSize, status_line_counter());
        field.manners = manners;
        field.keeps_blanks_at_end = true;
        field.watcher = follow_typing;
        prompt_backdrop = field.backdrop;
        field.backdrop = backdrop_with_new_lines;
        const KeyCode key = edit_field(field, pattern);
        if (pattern.empty()) pattern = open_search->before.pattern.characters();
        if (key != key_enter || pattern.empty()) {
            give_up();
            break;
        }
        const SearchExpression expression =
            prepare_expression(pattern, last_search.case_rule, document_charset());
        if (expression.error.empty()) {
            found = search_for(pattern);
            break;
        }
        say_in_footer(expression.error);
    }
    close_prompt_window();
    open_search.reset();
    return found;
}
