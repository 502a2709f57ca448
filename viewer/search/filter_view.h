// &, in the modern presentation: a view of only the lines that a regular
// expression matches (&pattern), or of those that it does not (&!pattern),
// as less has it; & with nothing typed shows every line again, on the line
// that was current. The view is the view's shown lines (shown_lines.h),
// picked by the parallel scan; the lines a stream or a followed file brings
// later are judged as they come. The status line says FILTERED while the
// view is one.
#pragma once

#include "viewer/screens/shown_lines.h"

// Asks for the pattern and shows the view it makes; true when the lines
// shown changed. A pattern that matches no line, or one with a mistake
// (said in the prompt, and kept for editing), changes nothing, and nor does
// ESC, at the prompt or while the lines are judged.
bool filter_lines();
// The lines the document gained since they were last judged, judged by the
// view's pattern, and the lines it lost, left out.
void filter_new_lines();
// The view that filter made, built again from the document as it is now
// (after it was read again).
void filter_again(const ShownLines& filter);
