// The per-line test of a search, the hot path of F3 and F4: the pattern is
// prepared once per search, then each line's text is matched with its known
// length. Case-blind matching folds A to Z only; bytes from 80h up match only
// themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "viewer/line_store.h"

// How a case-blind matcher finds its candidates: vectors that test many
// start positions at once by the pattern's first and last bytes (where the
// processor has them), or memchr on the first byte.
enum class MatchPath { portable, sse2, avx2 };

// True when this processor runs the path.
bool match_path_available(MatchPath path);

class LineMatcher {
  public:
    // literal: match the bytes exactly; else ignore the case of A to Z. The
    // fastest path that the processor has.
    LineMatcher(const char* pattern, bool literal);
    // On a given path, which must be available (for tests and benchmarks).
    LineMatcher(const char* pattern, bool literal, MatchPath path);

    // Whether the text holds the pattern, case-blind or exactly (literal):
    // a case-blind empty pattern matches any text but the empty one, an
    // exact empty pattern every text.
    bool matches(const char* text, size_t length) const;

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

    bool holds_exact(const char* text, const char* last_start) const;
    bool holds_folded(const char* text, const char* last_start) const;
    bool rest_matches_folded(const char* start) const;

    std::string pattern_;  // folded to lower case when case-blind
    bool literal_;
    MatchPath path_;
    unsigned char first_lower_ = 0;
    unsigned char first_upper_ = 0;
    ByteTest first_test_{0, 0};
    ByteTest last_test_{0, 0};
};

// The first line from `from` on (following next) whose text holds the
// matcher's pattern, or null. Many lines are split among the processors
// to use.
LineRec* scan_lines(LineRec* from, const LineMatcher& matcher);
// The same scan on `threads` threads, each taking lines_at_once lines at a
// time (for tests).
LineRec* scan_lines_in_parallel(LineRec* from, const LineMatcher& matcher, int threads,
                                uint64_t lines_at_once);
// The same from `from` back (following prev): the last line in file order
// up to `from` that holds the pattern, or null; split among the processors
// as scan_lines is.
LineRec* scan_lines_back(LineRec* from, const LineMatcher& matcher);
LineRec* scan_lines_back_in_parallel(LineRec* from, const LineMatcher& matcher, int threads,
                                     uint64_t lines_at_once);
