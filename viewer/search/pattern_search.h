// / and ?, in the modern presentation: a regular expression (search_
// expression.h) looked for forward from the current line, or back from the
// one above it, in a prompt at the foot of the text rows, as the pagers
// have it.
//
// The search follows the typing: after each key that changes the pattern,
// the nearest match from where the search started heads the window, marked
// with every other match on the screen, and the prompt's footer says when
// nothing matches or what is wrong with the pattern (which stays for
// editing). A scan that a key comes during is dropped, so typing never waits
// for one. ESC goes back to where the search started, and to the search
// that stood before; Enter on an empty field looks for that search's
// pattern again.
#pragma once

#include <optional>

#include "viewer/search/last_search.h"
#include "viewer/search/line_scan.h"

std::optional<LineMatch> find_pattern(SearchDirection direction);
// What / and ? say when they found nothing.
void tell_pattern_not_found();
