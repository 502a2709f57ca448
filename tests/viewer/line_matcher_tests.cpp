// The per-line matcher and the scan over the lines, against plain
// references: a case-blind search that folds A to Z only, and an exact
// substring search. Every candidate path of the matcher (portable, SSE2,
// AVX2, each called directly, case-blind and exact) is tried on the cases
// where a vector filter can go wrong: every offset modulo the vector width, lines
// shorter than a vector, patterns at the line's ends or as long as the line,
// bytes that differ from a letter by 20h but are not its other case.
//
// Texts are copied into blocks of exactly their length, so that a read past
// the end is caught by the sanitizers.
#include "viewer/search/line_matcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/viewer/viewer_fixture.h"

namespace {

// A pattern byte matches itself, and a letter A to Z or a to z its other case.
bool same_ignoring_case(char pattern_ch, char text_ch) {
    const bool letter =
        (pattern_ch >= 'A' && pattern_ch <= 'Z') || (pattern_ch >= 'a' && pattern_ch <= 'z');
    return pattern_ch == text_ch || (letter && (pattern_ch ^ 0x20) == text_ch);
}

// The case-blind reference: some start of a text that is not empty holds
// the whole pattern.
bool nocase_reference(std::string_view text, std::string_view pattern) {
    for (size_t start = 0; start < text.size(); ++start) {
        size_t matched = 0;
        while (matched < pattern.size() && start + matched < text.size() &&
               same_ignoring_case(pattern[matched], text[start + matched])) {
            ++matched;
        }
        if (matched == pattern.size()) return true;
    }
    return false;
}

bool exact_reference(std::string_view text, std::string_view pattern) {
    return text.find(pattern) != std::string_view::npos;
}

bool fast_match(const std::string& text, const std::string& pattern, bool literal) {
    TextRange found{};
    return LineMatcher(pattern.c_str(), literal).find_in_text(text.c_str(), text.size(), found);
}

struct MatchCase {
    const char* text;
    const char* pattern;
    bool nocase;  // expected case-blind answer
    bool exact;   // expected exact answer
};

const MatchCase kMatchCases[] = {
    {"xABCx", "abc", true, false},
    {"xabcx", "abc", true, true},
    {"abcABC", "ABC", true, true},
    {"ABC", "aBc", true, false},
    {"", "", false, true},
    {"a", "", true, true},
    {"z", "", true, true},
    {"", "a", false, false},
    {"abc", "abcd", false, false},
    {"abcd", "abcd", true, true},
    {"the end", "END", true, false},
    {"ends with x", "x", true, true},
    {"X at start", "x", true, false},
    {"aaaab", "aab", true, true},
    {"AaAaB", "aab", true, false},
    {"caps: [\\]^_`", "{|}~", false, false},  // 5Bh-60h are not letters of 7Bh-7Eh
    {"@", "`", false, false},
    {"a[b", "{", false, false},
    {"\x84\x8E", "\x84", true, true},
    {"\x84\x8E", "\x8E", true, true},
    {"\x84", "\x8E", false, false},  // code-page letters are not folded
    {"\xC1", "\xE1", false, false},  // nor are bytes that differ by 20h above 80h
    {"tab\there", "\t", true, true},
    {"one  two", " two", true, true},
    {"mississippi", "SSIPP", true, false},
    {"mississippi", "issip", true, true},
    {"1234", "34", true, true},
    {"1234", "35", false, false},
};

class LineMatcherCases : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LineMatcherCases, AgreesWithReferencesAndExpectation) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(nocase_reference(c.text, c.pattern), c.nocase);
    EXPECT_EQ(exact_reference(c.text, c.pattern), c.exact);
    EXPECT_EQ(fast_match(c.text, c.pattern, false), c.nocase);
    EXPECT_EQ(fast_match(c.text, c.pattern, true), c.exact);
}

INSTANTIATE_TEST_SUITE_P(Table, LineMatcherCases, ::testing::ValuesIn(kMatchCases));

// Random texts and patterns over a small alphabet that mixes the cases of
// two letters with bytes that look like their other case but are not.
TEST(ExactMatcher, RandomTextsAgreeWithASubstringSearch) {
    const std::string alphabet = "aAbB@`\xC1\xE1 ";
    std::mt19937 random(20261220);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    auto random_string = [&](size_t max_length) {
        std::string s(std::uniform_int_distribution<size_t>(0, max_length)(random), ' ');
        for (char& ch : s)
            ch = alphabet[pick(random)];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random_string(12);
        const std::string pattern = random_string(3);
        ASSERT_EQ(fast_match(text, pattern, true), exact_reference(text, pattern))
            << "text '" << text << "' pattern '" << pattern << "'";
    }
}

// The matcher's answer on a copy of text in a block of exactly its size.
bool matches_exactly_sized(const LineMatcher& matcher, const std::string& text) {
    auto block = std::make_unique<char[]>(text.size());
    text.copy(block.get(), text.size());
    TextRange found{};
    return matcher.find_in_text(block.get(), text.size(), found);
}

// A to Z and a to z swapped, other bytes kept.
std::string other_cases(std::string text) {
    for (char& ch : text) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) ch = static_cast<char>(ch ^ 0x20);
    }
    return text;
}

// Each path, case-blind and exact.
class MatchPaths : public ::testing::TestWithParam<MatchPath> {
  protected:
    void SetUp() override {
        if (!match_path_available(GetParam())) GTEST_SKIP() << "not on this processor";
    }

    // The path's answers and the references agree on text and pattern.
    ::testing::AssertionResult agrees(const std::string& text, const std::string& pattern) {
        for (const bool literal : {false, true}) {
            const LineMatcher matcher(pattern.c_str(), literal, GetParam());
            const bool expected =
                literal ? exact_reference(text, pattern) : nocase_reference(text, pattern);
            if (matches_exactly_sized(matcher, text) == expected) continue;
            return ::testing::AssertionFailure()
                   << (literal ? "exact" : "case-blind") << " pattern \"" << pattern << "\" in \""
                   << text << "\": expected " << expected;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_P(MatchPaths, FoldsOnlyTheLettersAToZ) {
    struct Case {
        const char* text;
        const char* pattern;
    };
    const Case cases[] = {
        {"xABCx", "abc"},
        {"ABC", "aBc"},
        {"@", "`"},
        {"[\\]^_", "{|}~\x7F"},
        {"caps: [\\]^_`", "{"},
        {"\x84\x8E", "\x84"},
        {"\x84", "\x8E"},
        {"\xC1\xC2", "\xE1\xE2"},
        {"\xE1", "\xC1"},
        {"tab\there", "\t"},
        {"ZZz", "zzZ"},
        {"one  two", " TWO"},
        {"", ""},
        {"a", ""},
        {"", "a"},
    };
    // Alone, the cases go to the portable path; amid filler, to the vectors.
    const std::string filler(40, '.');
    for (const Case& c : cases) {
        EXPECT_TRUE(agrees(c.text, c.pattern));
        EXPECT_TRUE(agrees(filler + c.text + filler, c.pattern));
    }
}

// The pattern (in its own case or the other), and near misses that share
// its first and last bytes, at every offset of lines from shorter than a
// vector to several vectors long.
TEST_P(MatchPaths, FindsThePatternAtEveryOffsetOfEveryLineLength) {
    const std::string patterns[] = {"q", "Qz", "qUz", "q@z", "qu\xC9z", "quick brown foxes jumped"};
    for (const std::string& pattern : patterns) {
        const std::string near_miss =
            pattern.size() > 2
                ? pattern.front() + std::string(pattern.size() - 2, '#') + pattern.back()
                : "";
        for (size_t length = pattern.size(); length <= 100; ++length) {
            for (size_t offset = 0; offset + pattern.size() <= length; ++offset) {
                std::string line(length, '.');
                line.replace(offset, pattern.size(),
                             offset % 2 == 0 ? pattern : other_cases(pattern));
                ASSERT_TRUE(agrees(line, pattern)) << "offset " << offset;
                if (near_miss.empty()) continue;
                line.replace(offset, near_miss.size(), near_miss);
                ASSERT_TRUE(agrees(line, pattern)) << "near miss at offset " << offset;
            }
        }
    }
}

TEST_P(MatchPaths, PatternsAtTheEndsOfTheLineAndAsLongAsIt) {
    const std::string line = "Begin of a line that runs for more than a vector or two, To the END";
    for (size_t size = 1; size <= line.size(); ++size) {
        ASSERT_TRUE(agrees(line, other_cases(line.substr(0, size))));
        ASSERT_TRUE(agrees(line, other_cases(line.substr(line.size() - size))));
    }
    ASSERT_TRUE(agrees(line, line + "!"));
    ASSERT_TRUE(agrees(line, "!" + line));
}

// Random lines over an alphabet that mixes both cases of two letters with
// bytes that look like their other case but are not, long enough for
// several vectors; the patterns are cut from the line itself (so that many
// are there, in some case) or made up.
TEST_P(MatchPaths, RandomLinesAgreeWithTheReference) {
    const std::string alphabet = "aAbB@`\xC1\xE1 ";
    std::mt19937 random(1220);
    const auto below = [&](size_t bound) {
        return std::uniform_int_distribution<size_t>(0, bound - 1)(random);
    };
    for (int round = 0; round < 20000; ++round) {
        std::string line(below(90), ' ');
        for (char& ch : line)
            ch = alphabet[below(alphabet.size())];
        const size_t size = 1 + below(4);
        std::string pattern = line.size() >= size && below(2) == 0
                                  ? line.substr(below(line.size() - size + 1), size)
                                  : std::string(size, alphabet[below(alphabet.size())]);
        if (below(2) == 0) pattern = other_cases(pattern);
        ASSERT_TRUE(agrees(line, pattern));
    }
}

// In a Windows-1252 document every letter of the set that has two cases
// folds: the accented ones differ in 20h as A to Z do, Š, Œ and Ž in 10h,
// Ÿ and ÿ in 60h (so that ¿ and ß pass the vectors' test of ÿ and must fail
// the comparison).
TEST(Windows1252Matcher, FoldsEveryLetterOfTheSet) {
    struct Case {
        const char* text;
        const char* pattern;
        bool found;
    };
    const Case cases[] = {
        {"CAF\xC9", "caf\xE9", true},
        {"caf\xE9", "CAF\xC9", true},
        {"\x8A\x8C\x8E", "\x9A\x9C\x9E", true},
        {"\x9F", "\xFF", true},
        {"\xFF", "\x9F", true},
        {"\xBF\xDF", "\xFF", false},
        {"\xBF", "\x9F", false},
        {"x\xDFy", "x\xFFy", false},
        {"\xD7", "\xF7", false},  // × and ÷ are no letters
        {"\xB5", "\xB5", true},
        {"ABC", "abc", true},
    };
    const SearchRules rules{.windows_1252 = true};
    // Alone, the cases go to the portable path; amid filler, to the vectors.
    for (const std::string filler :
         {"", "....................", "........................................"}) {
        for (const Case& c : cases) {
            EXPECT_EQ(matches_exactly_sized(LineMatcher(c.pattern, false, rules),
                                            filler + c.text + filler),
                      c.found)
                << "pattern \"" << c.pattern << "\" in \"" << c.text << "\" amid " << filler.size();
        }
    }
}

std::string path_name(const ::testing::TestParamInfo<MatchPath>& info) {
    switch (info.param) {
        case MatchPath::portable:
            return "portable";
        case MatchPath::sse2:
            return "sse2";
        case MatchPath::avx2:
            return "avx2";
    }
    return "unknown";
}

INSTANTIATE_TEST_SUITE_P(Paths, MatchPaths,
                         ::testing::Values(MatchPath::portable, MatchPath::sse2, MatchPath::avx2),
                         path_name);

TEST(ExactMatcher, AgreesWithASubstringSearchAtEveryOffset) {
    const std::string patterns[] = {"", "\x80", "ab", "aba", "\xFF\xFE\xFD\xFC", "a longer one"};
    for (const std::string& decoded : patterns) {
        const LineMatcher matcher(decoded.c_str(), true);
        for (size_t length = 0; length <= 70; ++length) {
            for (size_t offset = 0; offset + decoded.size() <= length; ++offset) {
                std::string line(length, 'a');
                line.replace(offset, decoded.size(), decoded);
                ASSERT_EQ(matches_exactly_sized(matcher, line), exact_reference(line, decoded))
                    << "pattern \"" << decoded << "\" at " << offset << " of " << length;
                ASSERT_FALSE(matches_exactly_sized(matcher, other_cases(line)) &&
                             !exact_reference(other_cases(line), decoded));
            }
        }
    }
}

}  // namespace
