// The case-blind match beyond A to Z, on UTF-8 text.
#include "viewer/search/folded_matcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Builds a matcher for one pattern and runs it once. The range it gives is a start and a length,
// both in bytes of the text, so {2, 2} is a two-byte letter after two single bytes.
std::optional<TextRange> find(const std::string& pattern, const std::string& text) {
    return FoldedMatcher(pattern).find(text.data(), text.size());
}

TEST(FoldedMatcher, FindsEveryCaseOfEveryLetterAndTellsItsBytes) {
    EXPECT_EQ(find("\xC3\xBC",
                   "Gr\xC3\x9C\xC3\x9F"
                   "e"),
              (TextRange{2, 2}));  // ü in GRÜße
    EXPECT_EQ(find("stra\xC3\x9F"
                   "e",
                   "STRA\xE1\xBA\x9E"
                   "E"),
              (TextRange{0, 8}))
        << "ß finds the capital sharp s, a byte longer";
    EXPECT_EQ(find("\xCF\x83", "x\xCE\xA3"), (TextRange{1, 2}));  // σ in xΣ
    EXPECT_EQ(find("ab", "xAB"), (TextRange{1, 2}));
    EXPECT_EQ(find("\xC3\xBC", "u\xCC\x88"), std::nullopt) << "one character for one";
    EXPECT_EQ(find("", "abc"), std::nullopt);
}

TEST(FoldedMatcher, AByteThatIsNotUtf8MatchesNothing) {
    // The lone FC at byte 1 is ü in Latin-1 but not UTF-8, so the match is the second word, bytes
    // 3 to 5.
    EXPECT_EQ(find("a\xC3\xBC", "a\xFC a\xC3\xBC"), (TextRange{3, 3}));
    // The pattern is U+FFFD itself: a bad byte must not be read as that character and so match it.
    EXPECT_EQ(find("\xEF\xBF\xBD", "\xFF"), std::nullopt);
}

TEST(FoldedMatcher, TellsAPatternThatFoldsToAscii) {
    EXPECT_TRUE(FoldedMatcher("ABC").folds_to_ascii());
    EXPECT_EQ(FoldedMatcher("ABC").ascii_pattern(), "abc");
    EXPECT_TRUE(FoldedMatcher("\xE2\x84\xAA").folds_to_ascii()) << "the Kelvin sign folds to k";
    EXPECT_FALSE(FoldedMatcher("\xC3\x9C").folds_to_ascii());
}

}  // namespace
