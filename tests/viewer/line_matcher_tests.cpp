// The fast per-line matcher against the plain references: find_nocase for
// case-blind matching and an exact substring search for literal matching.
#include "viewer/line_matcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "viewer/search.h"

namespace {

bool nocase_reference(const std::string& text, const std::string& pattern) {
    return find_nocase(text.c_str(), pattern.c_str()) != nullptr;
}

bool exact_reference(const std::string& text, const std::string& pattern) {
    return std::strstr(text.c_str(), pattern.c_str()) != nullptr;
}

bool fast_match(const std::string& text, const std::string& pattern, bool literal) {
    return LineMatcher(pattern.c_str(), literal).matches(text.c_str(), text.size());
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
    {"ABC", "aBc", true, false},
    {"", "", false, true},
    {"a", "", true, true},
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
    {"\x84\x8E", "\x84", true, true},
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
TEST(LineMatcher, RandomTextsAgreeWithReferences) {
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
        ASSERT_EQ(fast_match(text, pattern, false), nocase_reference(text, pattern))
            << "text '" << text << "' pattern '" << pattern << "'";
        ASSERT_EQ(fast_match(text, pattern, true), exact_reference(text, pattern))
            << "text '" << text << "' pattern '" << pattern << "'";
    }
}

// Lines in one array, as the line store keeps them, standing for the
// document while they live.
class LinkedLines {
  public:
    explicit LinkedLines(const std::vector<std::string>& texts)
        : texts_(texts), lines_(texts.size()) {
        for (size_t i = 0; i < lines_.size(); ++i)
            lines_[i] = LineRec{texts_[i].data(), static_cast<uint32_t>(texts_[i].size()), 0};
        first_line = &lines_.front();
        last_line = &lines_.back();
    }
    ~LinkedLines() { first_line = last_line = nullptr; }
    LineRec* line(size_t index) { return &lines_[index]; }

  private:
    std::vector<std::string> texts_;
    std::vector<LineRec> lines_;
};

TEST(LineMatcher, ScanStartsAtTheGivenLineAndNeverWraps) {
    LinkedLines lines({"needle one", "hay", "NEEDLE two", "hay"});
    const LineMatcher matcher("needle", false);
    EXPECT_EQ(scan_lines(lines.line(0), matcher), lines.line(0));
    EXPECT_EQ(scan_lines(lines.line(1), matcher), lines.line(2));
    EXPECT_EQ(scan_lines(lines.line(3), matcher), nullptr);
    EXPECT_EQ(scan_lines(nullptr, matcher), nullptr);
}

TEST(LineMatcher, EmptyCaseBlindPatternSkipsEmptyLines) {
    LinkedLines lines({"", "", "text", ""});
    EXPECT_EQ(scan_lines(lines.line(0), LineMatcher("", false)), lines.line(2));
    EXPECT_EQ(scan_lines(lines.line(0), LineMatcher("", true)), lines.line(0));
    EXPECT_EQ(scan_lines(lines.line(3), LineMatcher("", false)), nullptr);
}

}  // namespace
