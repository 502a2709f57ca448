// The pattern is typed as at /, with a leading ! for the lines it does not
// match; it is matched by the case rule of / and ?, as it stood when the
// view was made. The current line stays current where the view shows it,
// else the next line the view shows does.
#include "viewer/search/filter_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "screen/cells.h"
#include "screen/entry_field.h"
#include "viewer/document/document_input.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/file_prompt.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/last_search.h"
#include "viewer/search/line_scan.h"
#include "viewer/search/search_expression.h"
#include "viewer/search/search_matcher.h"
#include "viewer/search/view_scan.h"

namespace {

constexpr int kFieldSize = 200;
constexpr char kPromptTitle[] = "SHOW ONLY MATCHING LINES";
constexpr char kFilteringNotice[] = "FILTERING..";
constexpr char kNoLineMessage[] = "Pattern not found";
constexpr char32_t kLackingMark = U'!';

// The matcher of the view's pattern, for the document now.
std::optional<SearchMatcher> matcher_of(const ShownLines& filter) {
    LastSearch search;
    search.pattern.edit(filter.pattern);
    search.pattern.accept_as_typed();
    search.expression = true;
    search.case_rule = filter.case_rule;
    return matcher_for(search);
}

// The places of the document's lines from `from` on that the view shows.
PickedLines pick_for(const ShownLines& filter, uint64_t from, ScanInterrupt interrupt) {
    const std::optional<SearchMatcher> matcher = matcher_of(filter);
    if (!matcher) return {};
    return pick_lines(document_series(), from, *matcher, !filter.lacking, interrupt);
}

// The view is the filter's, or the whole document's; the current line is
// the nearest the view shows, heading the window.
void show_view(ShownLines shown) {
    const Line current = view.cur_line;
    view.shown_lines = std::move(shown);
    head_window_with(shown_line_near(current));
}

// The text typed: the pattern, and the ! before it.
ShownLines filter_typed(std::u32string typed) {
    ShownLines filter;
    filter.filtered = true;
    filter.lacking = !typed.empty() && typed.front() == kLackingMark;
    if (filter.lacking) typed.erase(0, 1);
    filter.pattern = std::move(typed);
    filter.case_rule = last_search.case_rule;
    return filter;
}

// What the field offers: the view's own pattern, as it was typed.
std::u32string offered_text() {
    const ShownLines& shown = view.shown_lines;
    if (!shown.filtered) return {};
    return (shown.lacking ? std::u32string(1, kLackingMark) : std::u32string()) + shown.pattern;
}

// Judges every line for the filter; false when nothing changed.
bool make_view(ShownLines filter) {
    put_str(open_prompt_rect().bottom, kPromptFieldCol, palette.attr_busy, kFilteringNotice);
    PickedLines picked = pick_for(filter, 0, escape_waits);
    if (picked.stopped) return false;
    // Lines still to come may match: the view takes them as they come.
    if (picked.places.empty() && !document_unfinished()) {
        show_message(kNoLineMessage);
        return false;
    }
    filter.places = std::move(picked.places);
    filter.lines_judged = document_series().count;
    show_view(std::move(filter));
    return true;
}

}  // namespace

bool filter_lines() {
    open_prompt_window(kPromptTitle, case_rule_words(last_search.case_rule).brief,
                       PromptPlace::bottom);
    std::u32string typed = offered_text();
    bool changed = false;
    std::string mistake;
    for (FieldManners manners = FieldManners::today;; manners = FieldManners::editing) {
        FieldSpec field = prompt_field(kFieldSize, status_line_counter());
        field.manners = manners;
        field.keeps_blanks_at_end = true;
        if (edit_field(field, typed) != key_enter) break;
        if (typed.empty()) {
            changed = view.shown_lines.filtered;
            if (changed) show_view(ShownLines{});
            break;
        }
        const ShownLines filter = filter_typed(typed);
        mistake = prepare_expression(filter.pattern, filter.case_rule, document_charset()).error;
        if (mistake.empty()) {
            changed = make_view(filter);
            break;
        }
        set_prompt_footer(mistake.c_str());
    }
    close_prompt_window();
    return changed;
}

void filter_new_lines() {
    ShownLines& shown = view.shown_lines;
    if (!shown.filtered) return;
    const uint64_t lines = document_series().count;
    // The last line judged may have grown since, or the lines gone.
    const uint64_t judged = std::min(shown.lines_judged, lines);
    const uint64_t from = judged > 0 ? judged - 1 : 0;
    while (!shown.places.empty() && shown.places.back() >= from)
        shown.places.pop_back();
    const PickedLines picked = pick_for(shown, from, nullptr);
    shown.places.insert(shown.places.end(), picked.places.begin(), picked.places.end());
    shown.lines_judged = lines;
    if (view.cur_line && view.cur_line.place() >= lines) view.cur_line = Line{};
    if (!view.cur_line || shown_line_near(view.cur_line) != view.cur_line)
        head_window_with(shown_line_near(view.cur_line ? view.cur_line : last_shown_line()));
}

void filter_again(const ShownLines& filter) {
    if (!filter.filtered) return;
    ShownLines again = filter;
    PickedLines picked = pick_for(again, 0, nullptr);
    again.places = std::move(picked.places);
    again.lines_judged = document_series().count;
    show_view(std::move(again));
}
