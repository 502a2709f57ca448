// The main screen: status line, the 23 text rows with the bar, tags and the
// end-of-file marker.
#pragma once

constexpr int kMovingDown = 1;
constexpr int kMovingUp = 0;

void paint_window();
void paint_row(int row);
void unmark_current(int direction);
void mark_current();
void paint_status();
// The status line's C# field alone: h_offset.
void paint_offset_field();
