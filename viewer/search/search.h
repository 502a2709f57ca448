// F3 and F4: find a text (ignoring the case of A to Z) or exact bytes
// written as X'hhhh', from the current line on; and, in the modern
// presentation, Shift-F3 and Shift-F4 the same upwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "viewer/document/line_store.h"
#include "viewer/search/line_matcher.h"
#include "viewer/search/search_pattern.h"

enum class SearchDirection { forward, backward };

// What F4, Shift-F4, n and N repeat; it lasts the run, across documents.
struct LastSearch {
    SearchPattern pattern;
    // The way of the last search that ran (F3 forward, Shift-F3 backward).
    SearchDirection direction = SearchDirection::forward;
    // It went forward to the last line while more were being counted, and
    // found nothing: it may go on in the lines to come (find_on_from).
    bool awaits_lines = false;

    bool operator==(const LastSearch&) const = default;
};

extern LastSearch last_search;

// Each search gives the line it found and the bytes of its text that the
// pattern matched there first (an empty pattern matches none), or nothing.

// F3: asks for the pattern, then the first line from the current one on
// that holds it.
std::optional<LineMatch> find_first();
// F4: the next such line after the current one, without asking.
std::optional<LineMatch> find_again();
// Shift-F3: asks as F3 does, then the nearest line above the current one
// that holds the pattern (the current line does not count).
std::optional<LineMatch> find_back();
// Shift-F4: the next such line above the current one, without asking.
std::optional<LineMatch> find_back_again();
// F4 or Shift-F4, by direction.
std::optional<LineMatch> find_again_toward(SearchDirection direction);
// The modern presentation's +/TEXT and +?TEXT: text (in the user's
// character set) is the pattern, as if typed at F3 or Shift-F3, looked for
// from the first line on or from the last one back.
std::optional<LineMatch> find_from_end(const std::string& text, SearchDirection direction);
SearchDirection opposite(SearchDirection direction);
// The last pattern from `from` on, to the last line, without a window or a
// word said.
std::optional<LineMatch> find_on_from(Line from);
// What a search says when it found nothing.
void tell_not_found();
// No pattern, case-blind matching forward: as the program starts.
void reset_search();
