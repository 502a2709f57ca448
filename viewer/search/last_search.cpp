// The search that stands.
#include "viewer/search/last_search.h"

LastSearch last_search;

SearchDirection opposite(SearchDirection direction) {
    return direction == SearchDirection::forward ? SearchDirection::backward
                                                 : SearchDirection::forward;
}

void switch_case_rule(SearchCase option) {
    // With ignore standing, ignore again gives sensitive, while ignore_unless_capitals replaces it
    // in one step. Only the rule changes; the pattern and direction stay.
    last_search.case_rule = last_search.case_rule == option ? SearchCase::sensitive : option;
}

// The words are string literals, so the pointers stay valid for the whole run. The sensitive rule
// leaves the switch for the final return.
CaseRuleWords case_rule_words(SearchCase rule) {
    switch (rule) {
        case SearchCase::ignore_unless_capitals:
            return {"CASE-BLIND UNLESS CAPITALS",
                    "Searches ignore case unless the pattern has a capital (-i)"};
        case SearchCase::ignore:
            return {"CASE-BLIND", "Searches ignore case (-I)"};
        case SearchCase::sensitive:
            break;
    }
    return {"CASE MATTERS", "Searches match case as typed"};
}
