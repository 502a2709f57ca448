// Every match of a line, as the marks on the screen show them, by either way
// of matching: in the line's bytes, a line with escapes matched as it shows.
#include "viewer/search/search_matcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/unicode.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

using SearchMatcherTest = Modern<ViewerTest>;

std::vector<TextRange> all_in_first_line(const SearchMatcher& matcher) {
    return SearchMatcher::ForThread(matcher).all_in_line(document.first_line);
}

SearchMatcher expression(const char* typed) {
    return SearchMatcher(
        prepare_expression(characters_of_utf8(typed), SearchCase::sensitive, Charset::utf8), true);
}

TEST_F(SearchMatcherTest, FindsEveryMatchOfALineInItsBytes) {
    load_document("ab aab b \x1b[1ma\x1b[0mb AB\n");
    const std::vector<TextRange> expected = {{0, 2}, {3, 3}, {7, 1}, {13, 6}};
    EXPECT_EQ(all_in_first_line(expression("a*b")), expected);
    EXPECT_TRUE(all_in_first_line(expression("x*")).empty());
    const SearchMatcher literal(LineMatcher("ab", false, SearchRules{.as_shown = true}));
    EXPECT_EQ(all_in_first_line(literal),
              (std::vector<TextRange>{{0, 2}, {4, 2}, {13, 6}, {20, 2}}));
}

}  // namespace
