// The per-line test of a search, the hot path of F3 and F4: the pattern is
// prepared once per search, then each line's text is matched with its known
// length. Case-blind matching folds A to Z only; bytes from 80h up match only
// themselves.
//
// The modern presentation gives a search rules beyond the bytes: a
// case-blind search matches a line as it shows (without its escape
// sequences and overstrike), and in a UTF-8 document folds every letter.
// They cost a line only when its flags say it has what they are about
// (escapes, bytes from 80h up); every other line is matched as its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/document/line_store.h"
#include "viewer/search/folded_matcher.h"

// How a case-blind matcher finds its candidates: vectors that test many
// start positions at once by the pattern's first and last bytes (where the
// processor has them), or memchr on the first byte.
enum class MatchPath { portable, sse2, avx2 };

// True when this processor runs the path.
bool match_path_available(MatchPath path);

// A case-blind search's rules beyond the bytes (an exact search has none).
struct SearchRules {
    bool as_shown = false;     // a line with escapes is matched as it shows
    bool fold_beyond = false;  // the text is UTF-8: every letter folds
};

class LineMatcher {
  public:
    // literal: match the bytes exactly; else ignore the case of A to Z, and
    // follow the rules. The fastest path that the processor has.
    LineMatcher(std::string_view pattern, bool literal, SearchRules rules = {});
    // On a given path, which must be available (for tests and benchmarks).
    LineMatcher(std::string_view pattern, bool literal, MatchPath path);

    // Whether the text holds the pattern, case-blind or exactly (literal):
    // a case-blind empty pattern matches any text but the empty one, an
    // exact empty pattern every text.
    bool matches(const char* text, size_t length) const;
    // Whether the line, of these facts, holds the pattern, by the rules.
    bool matches_line(Line line, const LineFacts& facts) const {
        if (folded_ || (facts.flags & careful_flags_)) return matches_carefully(line, facts);
        return matches(facts.text, facts.length);
    }
    // The line's bytes that the pattern matched first; none when the
    // pattern is empty or the line does not hold it.
    std::optional<TextRange> find_in_line(Line line) const;

  private:
    // The vector paths, in line_matcher.cpp.
    friend struct CandidateScan;

    // A text byte b stands where a pattern byte does when (b | fold_bit) ==
    // value: exact for letters (fold_bit 20h, value the lower case) and for
    // every other byte (fold_bit 0).
    struct ByteTest {
        uint8_t fold_bit;
        uint8_t value;
    };

    // The pattern's bytes, folded when case-blind, and the tests of its
    // first and last.
    void prepare(std::string pattern);
    bool matches_carefully(Line line, const LineFacts& facts) const;
    std::optional<TextRange> find_in_text(const char* text, size_t length) const;
    bool holds_exact(const char* text, const char* last_start) const;
    bool holds_folded(const char* text, const char* last_start) const;
    bool rest_matches_folded(const char* start) const;

    std::string pattern_;  // folded to lower case when case-blind
    bool literal_;
    MatchPath path_;
    SearchRules rules_;
    // The folded pattern, when folding beyond A to Z leaves it beyond ASCII.
    std::optional<FoldedMatcher> folded_;
    // The flags of a line that its bytes alone cannot answer for.
    uint32_t careful_flags_ = 0;
    unsigned char first_lower_ = 0;
    unsigned char first_upper_ = 0;
    ByteTest first_test_{0, 0};
    ByteTest last_test_{0, 0};
};

// The first line from `from` on (following next) whose text holds the
// matcher's pattern, or null. Many lines are split among the processors
// to use.
Line scan_lines(Line from, const LineMatcher& matcher);
// The same scan on `threads` threads, each taking lines_at_once lines at a
// time (for tests).
Line scan_lines_in_parallel(Line from, const LineMatcher& matcher, int threads,
                            uint64_t lines_at_once);
// The same from `from` back (following prev): the last line in file order
// up to `from` that holds the pattern, or null; split among the processors
// as scan_lines is.
Line scan_lines_back(Line from, const LineMatcher& matcher);
Line scan_lines_back_in_parallel(Line from, const LineMatcher& matcher, int threads,
                                 uint64_t lines_at_once);
