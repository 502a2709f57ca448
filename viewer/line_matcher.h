// The per-line test of a search, the hot path of F3 and F4: the pattern is
// prepared once per search, then each line's text is matched with its known
// length. Case-blind matching folds A to Z only; bytes from 80h up match only
// themselves.
#pragma once

#include <cstddef>
#include <string>

#include "viewer/line_store.h"

class LineMatcher {
  public:
    // literal: match the bytes exactly; else ignore the case of A to Z.
    LineMatcher(const char* pattern, bool literal);

    // The same answer as find_nocase (case-blind) or an exact substring
    // search (literal): a case-blind empty pattern matches any text but the
    // empty one, an exact empty pattern every text.
    bool matches(const char* text, size_t length) const;

  private:
    bool holds_exact(const char* text, const char* last_start) const;
    bool holds_folded(const char* text, const char* last_start) const;
    bool rest_matches_folded(const char* start) const;

    std::string pattern_;  // folded to lower case when case-blind
    bool literal_;
    unsigned char first_lower_ = 0;
    unsigned char first_upper_ = 0;
};

// The first line from `from` on (following next) whose text holds the
// matcher's pattern, or null.
LineRec* scan_lines(LineRec* from, const LineMatcher& matcher);
