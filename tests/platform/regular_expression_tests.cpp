// The engine's promise: no pattern takes it longer than a pass over the
// text, and a pattern it cannot take says why.
#include "platform/system/regular_expression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RegularExpression, AnswersPathologicalPatternsOnALongLineAtOnce) {
    // Each takes a backtracking engine exponential or quadratic time on a
    // line that almost matches.
    struct Case {
        const char* pattern;
        char filler;
    };
    for (const Case& c : {Case{"(a|aa)*b", 'a'}, Case{"(x+x+)+y", 'x'}, Case{"(a|b)*c", 'a'},
                          Case{"(.*a){12}z", 'a'}, Case{"a+a+c", 'a'}}) {
        const RegularExpression engine(c.pattern, {});
        ASSERT_TRUE(engine.ok()) << c.pattern;
        EXPECT_FALSE(engine.find(std::string(100'000, c.filler))) << c.pattern;
    }
}

TEST(RegularExpression, FindsFromAPlaceSeeingTheTextBeforeIt) {
    const RegularExpression word_start("\\bcat", {});
    const std::optional<RegexMatch> match = word_start.find("concat cat", 3);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->offset, 7u);
    EXPECT_FALSE(RegularExpression("^cat", {}).find("xcat", 1));
}

TEST(RegularExpression, SaysWhatIsWrong) {
    const RegularExpression broken("err(or", {});
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.error(), "missing ): err(or");
    EXPECT_FALSE(broken.find("error"));
    EXPECT_EQ(RegularExpression("a", {}).error(), "");
}

}  // namespace
