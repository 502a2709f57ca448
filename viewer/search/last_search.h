// The search that stands: the pattern last looked for and how, which F4,
// Shift-F4, n and N repeat and the marks on the screen show. It lasts the
// run, across documents.
#pragma once

#include "viewer/presentation/presentation.h"
#include "viewer/search/search_pattern.h"

enum class SearchDirection { forward, backward };

struct LastSearch {
    SearchPattern pattern;
    // The way of the last search that ran (F3 forward, Shift-F3 backward).
    SearchDirection direction = SearchDirection::forward;
    // The pattern is a regular expression (typed at / or ?); else text or
    // bytes in hex form (typed at F3).
    bool expression = false;
    // How / and ? treat letter case: the presentation's at start, and then
    // as -i and -I typed while viewing set it.
    SearchCase case_rule = SearchCase::sensitive;
    // It went forward to the last line while more were being counted, and
    // found nothing: it may go on in the lines to come (find_on_from).
    bool awaits_lines = false;

    bool operator==(const LastSearch&) const = default;
};

extern LastSearch last_search;

SearchDirection opposite(SearchDirection direction);
// -i or -I typed while viewing: that rule on, or case as typed again when it
// was on, as less switches them.
void switch_case_rule(SearchCase option);
// What the rule says: in brief for a prompt's edge, and in a sentence for
// the message line.
struct CaseRuleWords {
    const char* brief;
    const char* sentence;
};
CaseRuleWords case_rule_words(SearchCase rule);
