// Every match of the search that stands, marked on the rows that show it,
// in the modern presentation: the view's line marker (view_state.h), which
// the painter asks for each row, from the first search on. ALT-M switches
// the marks off and on.
#pragma once

#include <vector>

#include "viewer/document/line_store.h"
#include "viewer/screens/line_cells.h"

// The marks of the line's matches of the last search, in attr_match.
void mark_matches(Line line, std::vector<CellMark>& marks);
// From now on the rows show the matches of the last search, where the
// presentation marks them.
void show_matches_of_last_search();
// ALT-M: the marks off, or on again.
void switch_match_marks();
