// Finding a pattern in a line of known length, and where it first stands:
// every way below tries the starts in order and stops at the first that
// holds the pattern, so the scan that finds a line knows the place too.
//
// Exact: memchr finds each start that holds the pattern's first byte, then
// memcmp compares the rest; but where that byte is common in text (a
// blank, as in the text an expression requires, a small letter, a digit),
// memchr would stop at nearly every word, and the vectors take it.
//
// On x86-64, case-blind, or exact by vectors: a vector of start positions
// at a time is tested by the pattern's first byte (loaded at the start) and
// its last byte (loaded pattern-length - 1 further on), each in both cases
// when case-blind; only the starts that pass both are compared byte by
// byte. Vectors never read past the line: the last block of a line is
// moved back to end at its last start, and a line too short for a vector
// goes to a narrower one, then to the portable path. The portable path
// finds case-blind candidates with memchr on both cases of the first byte,
// taking whichever comes first.
#include "viewer/search/line_matcher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "viewer/document/letter_case.h"
#include "viewer/document/windows_1252.h"
#include "viewer/screens/line_cells.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The cases of a set of letters, from a byte's small letter (itself for
// every byte that is no capital).
LetterCases letter_cases(unsigned char (*lower_case)(unsigned char)) {
    LetterCases cases{};
    for (int byte = 0; byte < 256; ++byte)
        cases.lower[byte] = cases.capital[byte] = static_cast<unsigned char>(byte);
    for (int byte = 0; byte < 256; ++byte) {
        const unsigned char lower = lower_case(static_cast<unsigned char>(byte));
        cases.lower[byte] = lower;
        if (lower != byte) cases.capital[lower] = static_cast<unsigned char>(byte);
    }
    return cases;
}

const LetterCases kAToZ = letter_cases([](unsigned char byte) {
    return static_cast<unsigned char>(lower_case_letter(static_cast<char>(byte)));
});
const LetterCases kWindows1252Letters = letter_cases(windows_1252_lower_case);

// Bytes that text holds at nearly every few, at which memchr would stop
// again and again: blanks, small letters, digits.
bool often_in_text(unsigned char byte) {
    return byte == ' ' || byte == '\t' || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9');
}

// The next ch at or after from, no later than last_start; null when none.
const char* next_start(unsigned char ch, const char* from, const char* last_start) {
    if (from > last_start) return nullptr;
    return static_cast<const char*>(std::memchr(from, ch, last_start - from + 1));
}

MatchPath best_match_path() {
    if (match_path_available(MatchPath::avx2)) return MatchPath::avx2;
    if (match_path_available(MatchPath::sse2)) return MatchPath::sse2;
    return MatchPath::portable;
}

}  // namespace

bool match_path_available(MatchPath path) {
    switch (path) {
        case MatchPath::portable:
            return true;
#if defined(__x86_64__)
        case MatchPath::sse2:
            return true;
        case MatchPath::avx2:
            return __builtin_cpu_supports("avx2");
#else
        case MatchPath::sse2:
        case MatchPath::avx2:
            return false;
#endif
    }
    return false;
}

// The vector paths. Each block gives a bit mask with bit k set when the
// start at block + k passes the first- and last-byte tests. Exact and
// case-blind are a path each, so that neither asks which it is per line.
template <bool Exact>
struct CandidateScan {
    using ByteTest = LineMatcher::ByteTest;

    // The first start of the block that the mask holds at which the
    // pattern stands, or null.
    static const char* first_candidate(const LineMatcher& matcher, const char* block,
                                       uint32_t mask) {
        for (; mask != 0; mask &= mask - 1) {
            const char* start = block + __builtin_ctz(mask);
            if (Exact ? matcher.rest_matches_exactly(start) : matcher.rest_matches_folded(start))
                return start;
        }
        return nullptr;
    }

    // A line too short for a vector.
    static bool find_without_vectors(const LineMatcher& matcher, const char* text,
                                     const char* last_start, TextRange& found) {
        return Exact ? matcher.find_exact(text, last_start, found)
                     : matcher.find_folded(text, last_start, found);
    }

    // The blocks of Width starts over the line's starts; block_mask(at)
    // tests the Width starts from at. Needs at least Width starts.
    template <size_t Width, typename BlockMask>
    [[gnu::always_inline]] static inline bool scan_blocks(const LineMatcher& matcher,
                                                          const char* text, size_t starts,
                                                          const BlockMask& block_mask,
                                                          TextRange& found) {
        size_t at = 0;
        for (; at + Width <= starts; at += Width) {
            if (const char* start = first_candidate(matcher, text + at, block_mask(text + at)))
                return matcher.found_at(text, start, found);
        }
        if (at == starts) return false;
        // The last block ends at the last start; the starts it shares with
        // the block before were tried already.
        const size_t last_block = starts - Width;
        const uint32_t fresh = ~uint32_t{0} << (at - last_block);
        return matcher.found_at(
            text,
            first_candidate(matcher, text + last_block, block_mask(text + last_block) & fresh),
            found);
    }

#if defined(__x86_64__)
    static bool find_sse2(const LineMatcher& matcher, const char* text, size_t length,
                          TextRange& found) {
        const size_t last_offset = matcher.pattern_.size() - 1;
        const size_t starts = length - last_offset;
        if (starts < 16) return find_without_vectors(matcher, text, text + (starts - 1), found);
        const ByteTest first = matcher.first_test_;
        const ByteTest last = matcher.last_test_;
        const __m128i first_fold = _mm_set1_epi8(static_cast<char>(first.fold_bit));
        const __m128i first_value = _mm_set1_epi8(static_cast<char>(first.value));
        const __m128i last_fold = _mm_set1_epi8(static_cast<char>(last.fold_bit));
        const __m128i last_value = _mm_set1_epi8(static_cast<char>(last.value));
        const auto block_mask = [&](const char* at) {
            const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i tails =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + last_offset));
            const __m128i both =
                _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(heads, first_fold), first_value),
                              _mm_cmpeq_epi8(_mm_or_si128(tails, last_fold), last_value));
            return static_cast<uint32_t>(_mm_movemask_epi8(both));
        };
        return scan_blocks<16>(matcher, text, starts, block_mask, found);
    }

    __attribute__((target("avx2"))) static bool find_avx2(const LineMatcher& matcher,
                                                          const char* text, size_t length,
                                                          TextRange& found) {
        const size_t last_offset = matcher.pattern_.size() - 1;
        const size_t starts = length - last_offset;
        if (starts < 32) return find_sse2(matcher, text, length, found);
        const ByteTest first = matcher.first_test_;
        const ByteTest last = matcher.last_test_;
        const __m256i first_fold = _mm256_set1_epi8(static_cast<char>(first.fold_bit));
        const __m256i first_value = _mm256_set1_epi8(static_cast<char>(first.value));
        const __m256i last_fold = _mm256_set1_epi8(static_cast<char>(last.fold_bit));
        const __m256i last_value = _mm256_set1_epi8(static_cast<char>(last.value));
        const auto block_mask = [&](const char* at) __attribute__((target("avx2"))) {
            const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            const __m256i tails =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + last_offset));
            const __m256i both =
                _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(heads, first_fold), first_value),
                                 _mm256_cmpeq_epi8(_mm256_or_si256(tails, last_fold), last_value));
            return static_cast<uint32_t>(_mm256_movemask_epi8(both));
        };
        return scan_blocks<32>(matcher, text, starts, block_mask, found);
    }
#endif
};

LineMatcher::LineMatcher(std::string_view pattern, bool literal, SearchRules rules)
    : LineMatcher(pattern, literal, best_match_path()) {
    rules_ = rules;
    careful_flags_ = rules.as_shown ? uint32_t{kLineHasEscape} : 0;
    if (literal_) return;
    if (rules.windows_1252) {
        cases_ = &kWindows1252Letters;
        prepare(std::string(pattern));
    }
    if (rules.fold_beyond) {
        FoldedMatcher folded(pattern);
        if (folded.folds_to_ascii()) {
            prepare(folded.ascii_pattern());
        } else {
            folded_ = std::move(folded);
        }
    }
}

LineMatcher::LineMatcher(std::string_view pattern, bool literal, MatchPath path)
    : literal_(literal), path_(path), cases_(&kAToZ) {
    prepare(std::string(pattern));
}

void LineMatcher::prepare(std::string pattern) {
    pattern_ = std::move(pattern);
    if (pattern_.empty()) return;
    if (!literal_) {
        for (char& ch : pattern_)
            ch = static_cast<char>(fold(ch));
    }
    first_lower_ = static_cast<unsigned char>(pattern_[0]);
    first_upper_ = literal_ ? first_lower_ : cases_->capital[first_lower_];
    const auto test_for = [this](unsigned char lower) {
        const unsigned char capital = literal_ ? lower : cases_->capital[lower];
        return ByteTest{static_cast<uint8_t>(lower ^ capital),
                        static_cast<uint8_t>(lower | capital)};
    };
    exact_by_vectors_ = literal_ && often_in_text(first_lower_);
    first_test_ = test_for(first_lower_);
    last_test_ = test_for(static_cast<unsigned char>(pattern_.back()));
}

// A pattern folded beyond ASCII is in no line without bytes from 80h up. A
// line matched as it shows is matched in the bytes it shows, and the match
// is told in its own bytes: from the first byte shown to the last.
bool LineMatcher::find_carefully(Line line, const LineFacts& facts, TextRange& found) const {
    if (folded_ && !(facts.flags & kLineHasHighByte)) return false;
    if (!rules_.as_shown || !(facts.flags & kLineHasEscape))
        return find_in_text(facts.text, facts.length, found);
    thread_local ShownText shown;
    shown_text(line, shown);
    TextRange in_shown{};
    if (!find_in_text(shown.bytes.data(), shown.bytes.size(), in_shown)) return false;
    found = in_shown;
    if (in_shown.length == 0) return true;
    const uint32_t first = shown.source[in_shown.offset];
    const uint32_t last = shown.source[in_shown.offset + in_shown.length - 1];
    found = TextRange{first, last + 1 - first};
    return true;
}

bool LineMatcher::find_in_text(const char* text, size_t length, TextRange& found) const {
    if (!folded_) return find_bytes(text, length, found);
    const std::optional<TextRange> folded = folded_->find(text, length);
    if (folded) found = *folded;
    return folded.has_value();
}

// The hot path of a scan: every line comes here once, and goes on to the
// way of its matcher as a tail call.
bool LineMatcher::find_bytes(const char* text, size_t length, TextRange& found) const {
    const size_t size = pattern_.size();
    if (size == 0) {
        if (!literal_ && length == 0) return false;
        found = TextRange{0, 0};
        return true;
    }
    if (length < size) return false;
    if (literal_ && !exact_by_vectors_) return find_exact(text, text + (length - size), found);
    switch (path_) {
#if defined(__x86_64__)
        case MatchPath::avx2:
            return literal_ ? CandidateScan<true>::find_avx2(*this, text, length, found)
                            : CandidateScan<false>::find_avx2(*this, text, length, found);
        case MatchPath::sse2:
            return literal_ ? CandidateScan<true>::find_sse2(*this, text, length, found)
                            : CandidateScan<false>::find_sse2(*this, text, length, found);
#endif
        default: {
            const char* last_start = text + (length - size);
            return literal_ ? find_exact(text, last_start, found)
                            : find_folded(text, last_start, found);
        }
    }
}

bool LineMatcher::found_at(const char* text, const char* start, TextRange& found) const {
    if (!start) return false;
    found = TextRange{static_cast<uint32_t>(start - text), static_cast<uint32_t>(pattern_.size())};
    return true;
}

bool LineMatcher::find_exact(const char* text, const char* last_start, TextRange& found) const {
    const size_t rest = pattern_.size() - 1;
    for (const char* start = next_start(first_lower_, text, last_start); start;
         start = next_start(first_lower_, start + 1, last_start)) {
        if (std::memcmp(start + 1, pattern_.data() + 1, rest) == 0)
            return found_at(text, start, found);
    }
    return false;
}

bool LineMatcher::find_folded(const char* text, const char* last_start, TextRange& found) const {
    const bool two_cases = first_upper_ != first_lower_;
    const char* lower = next_start(first_lower_, text, last_start);
    const char* upper = two_cases ? next_start(first_upper_, text, last_start) : nullptr;
    while (lower || upper) {
        const bool lower_first = lower && (!upper || lower < upper);
        const char* start = lower_first ? lower : upper;
        if (rest_matches_folded(start)) return found_at(text, start, found);
        if (lower_first) {
            lower = next_start(first_lower_, start + 1, last_start);
        } else {
            upper = next_start(first_upper_, start + 1, last_start);
        }
    }
    return false;
}

bool LineMatcher::rest_matches_exactly(const char* start) const {
    return std::memcmp(start, pattern_.data(), pattern_.size()) == 0;
}

bool LineMatcher::rest_matches_folded(const char* start) const {
    for (size_t i = 0; i < pattern_.size(); ++i) {
        if (fold(start[i]) != static_cast<unsigned char>(pattern_[i])) return false;
    }
    return true;
}
