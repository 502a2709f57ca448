// The regular-expression matcher over runs of lines against the plainest
// reference there is: each line matched alone by the expression's line
// form. Lines joined in memory are matched as one text, with or without the
// required text looked for first, so every way must find the same lines at
// the same places; documents mix what cuts a run into pieces (CR LF and LF
// ends, trailing blanks, escapes, empty lines).
#include "viewer/search/expression_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/unicode.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

using Found = std::vector<std::pair<size_t, TextRange>>;

class ExpressionMatcherTest : public Modern<ViewerTest> {
  protected:
    std::vector<RunLine> lines() const {
        std::vector<RunLine> all;
        for (Line line = document.first_line; line; line = next_line(line))
            all.push_back({line, line_facts(line)});
        return all;
    }

    static SearchExpression expression_of(const char* typed, SearchCase rule) {
        SearchExpression expression =
            prepare_expression(characters_of_utf8(typed), rule, Charset::utf8);
        EXPECT_EQ(expression.error, "") << typed;
        return expression;
    }

    static Found each_match(const ExpressionMatcher& matcher, const std::vector<RunLine>& lines) {
        Found found;
        matcher.each_matching_line(lines, [&](size_t index, TextRange range) {
            found.emplace_back(index, range);
            return true;
        });
        return found;
    }

    static Found each_alone(const ExpressionMatcher& matcher, const std::vector<RunLine>& lines) {
        Found found;
        for (size_t index = 0; index < lines.size(); ++index) {
            if (const std::optional<TextRange> range = matcher.find_in_line(lines[index]))
                found.emplace_back(index, *range);
        }
        return found;
    }
};

// Lines of words, numbers and the features that keep lines apart.
std::string mixed_document(unsigned seed, int count) {
    std::mt19937 random(seed);
    const char* words[] = {"error",  "Error", "timeout", "id=", "retry", "über", "x",
                           "ERROR ", "  ",    "\t",      "abc", "12",    "7f",   "zz"};
    std::string text;
    for (int line = 0; line < count; ++line) {
        const int length = static_cast<int>(random() % 7);
        for (int word = 0; word < length; ++word) {
            text += words[random() % std::size(words)];
            if (random() % 3 == 0) text += ' ';
        }
        switch (random() % 10) {
            case 0:
                text += "\x1b[31mred\x1b[0m";
                break;
            case 1:
                text += "   ";
                break;
            default:
                break;
        }
        text += random() % 4 == 0 ? "\r\n" : "\n";
    }
    return text;
}

TEST_F(ExpressionMatcherTest, FindsWhatEachLineAloneHoldsWhateverJoinsTheLines) {
    const char* patterns[] = {"error",      "err(or)?[0-9]* timeout",
                              "[0-9a-f]+$", "^x",
                              "id=[0-9]*",  "\\bretry\\b",
                              "\\s+$",      "r.d",
                              "x*",         "Error|über",
                              "zz\\s",      "timeout$"};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        load_document(mixed_document(seed, 600));
        const std::vector<RunLine> all = lines();
        for (const char* pattern : patterns) {
            for (SearchCase rule : {SearchCase::sensitive, SearchCase::ignore}) {
                const ExpressionMatcher matcher(expression_of(pattern, rule), true);
                EXPECT_EQ(each_match(matcher, all), each_alone(matcher, all))
                    << pattern << " seed " << seed;
            }
        }
        free_document();
    }
}

TEST_F(ExpressionMatcherTest, LooksForTheRequiredTextFirstWhetherFewOrManyLinesHoldIt) {
    // One line in 50 holds the text, then every line: the matcher takes the
    // lines that hold it, then goes over to matching them all as one text.
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += line % 50 == 7 ? "a timeout here\n" : "plain line\n";
    for (int line = 0; line < 400; ++line)
        text += line % 3 == 0 ? "err42 timeout\r\n" : "one timeout\n";
    load_document(text);
    const std::vector<RunLine> all = lines();
    const ExpressionMatcher matcher(expression_of("(err[0-9]+|a) timeout", SearchCase::ignore),
                                    true);
    const Found found = each_match(matcher, all);
    EXPECT_EQ(found, each_alone(matcher, all));
    EXPECT_EQ(found.size(), 8u + 134u);
}

TEST_F(ExpressionMatcherTest, MarksALineWithEscapesInItsOwnBytes) {
    load_document("plain\nsee \x1b[1mre\x1b[0md here\n");
    const std::vector<RunLine> all = lines();
    const ExpressionMatcher matcher(expression_of("red", SearchCase::sensitive), true);
    const Found found = each_match(matcher, all);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 1u);
    EXPECT_EQ(found[0].second, (TextRange{8, 7}));
    // Matched as its bytes, the colour change parts the word.
    const ExpressionMatcher as_bytes(expression_of("red", SearchCase::sensitive), false);
    EXPECT_TRUE(each_match(as_bytes, all).empty());
}

TEST_F(ExpressionMatcherTest, StopsWhenTold) {
    load_document("a1\na2\na3\nb\na4\n");
    const ExpressionMatcher matcher(expression_of("a[0-9]", SearchCase::sensitive), true);
    std::vector<size_t> seen;
    matcher.each_matching_line(lines(), [&](size_t index, TextRange) {
        seen.push_back(index);
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1}));
}

}  // namespace
