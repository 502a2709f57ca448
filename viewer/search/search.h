// F3 and F4: find a text (ignoring the case of A to Z) or exact bytes
// written as X'hhhh', from the current line on; and, in the modern
// presentation, Shift-F3 and Shift-F4 the same upwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "viewer/document/line_store.h"
#include "viewer/search/folded_matcher.h"
#include "viewer/search/search_pattern.h"

enum class SearchDirection { forward, backward };

// What F4, Shift-F4, n and N repeat; it lasts the run, across documents.
struct LastSearch {
    SearchPattern pattern;
    // The way of the last search that ran (F3 forward, Shift-F3 backward).
    SearchDirection direction = SearchDirection::forward;

    bool operator==(const LastSearch&) const = default;
};

extern LastSearch last_search;

// F3: asks for the pattern, then the first line from the current one on
// that holds it.
Line find_first();
// F4: the next such line after the current one, without asking.
Line find_again();
// Shift-F3: asks as F3 does, then the nearest line above the current one
// that holds the pattern (the current line does not count).
Line find_back();
// Shift-F4: the next such line above the current one, without asking.
Line find_back_again();
// F4 or Shift-F4, by direction.
Line find_again_toward(SearchDirection direction);
SearchDirection opposite(SearchDirection direction);
// Where the pattern of the last search first matches in the line's text:
// the bytes it matched; none when it does not, or when the pattern is empty.
std::optional<TextRange> found_text_in(Line line);
// No pattern, case-blind matching forward: as the program starts.
void reset_search();
