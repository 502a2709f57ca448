// The per-line test of a search, the hot path of F3 and F4: the pattern is
// prepared once per search, then each line's text is matched with its known
// length. Case-blind matching folds A to Z only; bytes from 80h up match only
// themselves.
//
// The modern presentation gives a search rules beyond the bytes: a
// case-blind search matches a line as it shows (without its escape
// sequences and overstrike), and in a UTF-8 document folds every letter.
// They cost a line only when its flags say it has what they are about
// (escapes, bytes from 80h up); every other line is matched as its bytes,
// which in a Windows-1252 document fold as its letters do (É finds é).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/document/line_store.h"
#include "viewer/search/folded_matcher.h"

// How a matcher finds its candidates: vectors that test many start
// positions at once by the pattern's first and last bytes (where the
// processor has them), or memchr on the first byte.
enum class MatchPath { portable, sse2, avx2 };

// True when this processor runs the path.
bool match_path_available(MatchPath path);

// A search's rules beyond the bytes (the hex form's has none).
struct SearchRules {
    bool as_shown = false;      // a line with escapes is matched as it shows
    bool fold_beyond = false;   // case-blind in UTF-8 text: every letter folds
    bool windows_1252 = false;  // case-blind in Windows-1252 text: its letters fold
};

// For each byte its small letter, and for each small letter its capital:
// A to Z, or the letters of Windows-1252.
struct LetterCases {
    std::array<unsigned char, 256> lower;
    std::array<unsigned char, 256> capital;
};

class LineMatcher {
  public:
    // literal: match the bytes exactly; else ignore the case of A to Z.
    // Either follows the rules. The fastest path that the processor has.
    LineMatcher(std::string_view pattern, bool literal, SearchRules rules = {});
    // On a given path, which must be available (for tests and benchmarks).
    LineMatcher(std::string_view pattern, bool literal, MatchPath path);

    // Whether the text holds the pattern, case-blind or exactly (literal),
    // and where it first does (found, written only then): a case-blind
    // empty pattern matches at the start of any text but the empty one, an
    // exact empty pattern of every text. (A scan asks this of every line,
    // and an answer in a register costs it less than an optional.)
    bool find_in_text(const char* text, size_t length, TextRange& found) const;
    // The same for a line, of these facts, by the rules: where in its bytes.
    bool find_in_line(Line line, const LineFacts& facts, TextRange& found) const {
        if (folded_ || (facts.flags & careful_flags_)) return find_carefully(line, facts, found);
        return find_bytes(facts.text, facts.length, found);
    }
    // Whether a line of these facts is matched as it shows.
    bool matches_as_shown(const LineFacts& facts) const {
        return rules_.as_shown && (facts.flags & kLineHasEscape);
    }

  private:
    // The vector paths, in line_matcher.cpp.
    template <bool Exact>
    friend struct CandidateScan;

    // A text byte b may stand where a pattern byte does when (b | fold_bit)
    // == value: fold_bit the bits in which the letter's cases differ (20h
    // for A to Z), 0 for every other byte. Exact where they differ in one
    // bit; a candidate is compared whole anyway.
    struct ByteTest {
        uint8_t fold_bit;
        uint8_t value;
    };

    // The pattern's bytes, folded when case-blind, and the tests of its
    // first and last.
    void prepare(std::string pattern);
    bool find_carefully(Line line, const LineFacts& facts, TextRange& found) const;
    // find_in_text by the pattern's bytes, a byte for a byte.
    bool find_bytes(const char* text, size_t length, TextRange& found) const;
    // The pattern at start (none when null), as the range found of text.
    bool found_at(const char* text, const char* start, TextRange& found) const;
    // The first start from text to last_start at which the pattern stands,
    // exactly or case-blind, without vectors.
    bool find_exact(const char* text, const char* last_start, TextRange& found) const;
    bool find_folded(const char* text, const char* last_start, TextRange& found) const;
    // Whether the pattern stands at start, exactly or case-blind.
    bool rest_matches_exactly(const char* start) const;
    bool rest_matches_folded(const char* start) const;
    unsigned char fold(char ch) const { return cases_->lower[static_cast<unsigned char>(ch)]; }

    std::string pattern_;  // folded to lower case when case-blind
    bool literal_;
    MatchPath path_;
    SearchRules rules_;
    // The folded pattern, when folding beyond A to Z leaves it beyond ASCII.
    std::optional<FoldedMatcher> folded_;
    // Exact, and its first byte so common that the vectors find it faster
    // than memchr.
    bool exact_by_vectors_ = false;
    // The flags of a line that its bytes alone cannot answer for.
    uint32_t careful_flags_ = 0;
    const LetterCases* cases_;
    unsigned char first_lower_ = 0;
    unsigned char first_upper_ = 0;
    ByteTest first_test_{0, 0};
    ByteTest last_test_{0, 0};
};
