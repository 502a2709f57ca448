// Regular expressions, as a C library's regex services would give them (no
// PC counterpart). The engine is RE2's, which matches in time linear in the
// text whatever the pattern (no backtracking), so that no pattern a user
// types can hang the program; the one file that includes it is
// regular_expression.cpp.
//
// The syntax is RE2's: POSIX extended with Perl's classes and forms (\d \w
// \s \b, non-greedy repetition, (?i) ...), no back-references. The pattern
// and the text are bytes: UTF-8, or one character a byte (Latin-1, which a
// caller uses for any 8-bit text by writing each byte of 80h up as \xHH).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

struct RegexOptions {
    bool utf8 = false;
    bool case_blind = false;
    // The text may hold many lines, each ended by LF: no match takes an LF
    // in, and with (?m) in the pattern ^ and $ match at each line's ends.
    bool across_lines = false;
};

// Where a match lies in the text.
struct RegexMatch {
    size_t offset;
    size_t length;
};

class RegularExpression {
  public:
    RegularExpression(std::string_view pattern, const RegexOptions& options);
    ~RegularExpression();
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    bool ok() const;
    // What is wrong with the pattern, in RE2's words ("missing ): err(or");
    // empty when it is ok.
    std::string error() const;
    // The first match that starts at or after from; ^, $ and \b see the
    // text on both sides of from. None in a pattern that is not ok.
    std::optional<RegexMatch> find(std::string_view text, size_t from = 0) const;

  private:
    std::unique_ptr<re2::RE2> compiled_;
};
