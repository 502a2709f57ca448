// Finding a pattern in a line of known length. A candidate start is found
// with memchr on the pattern's first byte (on both of its cases when it is a
// letter, taking whichever comes first), then the rest is compared.
#include "viewer/line_matcher.h"

#include <array>
#include <cstring>

namespace {

// A to Z to a to z; every other byte to itself.
constexpr std::array<unsigned char, 256> kFoldTable = [] {
    std::array<unsigned char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    }
    return table;
}();

unsigned char fold(char ch) {
    return kFoldTable[static_cast<unsigned char>(ch)];
}

unsigned char other_case(unsigned char lower) {
    return lower >= 'a' && lower <= 'z' ? static_cast<unsigned char>(lower - 32) : lower;
}

// The next ch at or after from, no later than last_start; null when none.
const char* next_start(unsigned char ch, const char* from, const char* last_start) {
    if (from > last_start) return nullptr;
    return static_cast<const char*>(std::memchr(from, ch, last_start - from + 1));
}

}  // namespace

LineMatcher::LineMatcher(const char* pattern, bool literal) : pattern_(pattern), literal_(literal) {
    if (pattern_.empty()) return;
    if (!literal_) {
        for (char& ch : pattern_)
            ch = static_cast<char>(fold(ch));
    }
    first_lower_ = static_cast<unsigned char>(pattern_[0]);
    first_upper_ = literal_ ? first_lower_ : other_case(first_lower_);
}

bool LineMatcher::matches(const char* text, size_t length) const {
    if (pattern_.empty()) return literal_ || length > 0;
    if (length < pattern_.size()) return false;
    const char* last_start = text + (length - pattern_.size());
    return literal_ ? holds_exact(text, last_start) : holds_folded(text, last_start);
}

bool LineMatcher::holds_exact(const char* text, const char* last_start) const {
    const size_t rest = pattern_.size() - 1;
    for (const char* start = next_start(first_lower_, text, last_start); start;
         start = next_start(first_lower_, start + 1, last_start)) {
        if (std::memcmp(start + 1, pattern_.data() + 1, rest) == 0) return true;
    }
    return false;
}

bool LineMatcher::holds_folded(const char* text, const char* last_start) const {
    const bool two_cases = first_upper_ != first_lower_;
    const char* lower = next_start(first_lower_, text, last_start);
    const char* upper = two_cases ? next_start(first_upper_, text, last_start) : nullptr;
    while (lower || upper) {
        const bool lower_first = lower && (!upper || lower < upper);
        const char* start = lower_first ? lower : upper;
        if (rest_matches_folded(start)) return true;
        if (lower_first) {
            lower = next_start(first_lower_, start + 1, last_start);
        } else {
            upper = next_start(first_upper_, start + 1, last_start);
        }
    }
    return false;
}

bool LineMatcher::rest_matches_folded(const char* start) const {
    for (size_t i = 1; i < pattern_.size(); ++i) {
        if (fold(start[i]) != static_cast<unsigned char>(pattern_[i])) return false;
    }
    return true;
}

LineRec* scan_lines(LineRec* from, const LineMatcher& matcher) {
    for (LineRec* line = from; line; line = line->next) {
        if (matcher.matches(line->text, line->length)) return line;
    }
    return nullptr;
}
