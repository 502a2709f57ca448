// F3 and F4: find a text (ignoring the case of A to Z) or exact bytes
// written as X'hhhh', from the current line on; and, in the modern
// presentation, Shift-F3 and Shift-F4 the same upwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "viewer/document/line_store.h"
#include "viewer/search/last_search.h"
#include "viewer/search/line_scan.h"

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
// character set) is the pattern, as if typed at / or ?, looked for from the
// first line on or from the last one back.
std::optional<LineMatch> find_from_end(const std::string& text, SearchDirection direction);
// The last pattern from `from` on, among the lines shown, to the last one,
// without a window or a word said.
std::optional<LineMatch> find_on_from(Line from);
// What a search says when it found nothing: F3's words, or those of / and
// ? for a regular expression.
void tell_not_found();
// No pattern, forward, case as typed: as the program starts.
void reset_search();
// The case rule of / and ? as the presentation says (-i, -I at start).
void take_presentations_case_rule();
