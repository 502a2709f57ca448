// The main screen: the status line, the text rows with the bar, tags and
// the end-of-file marker, and the key bar.
#pragma once

#include "screen/entry_field.h"
#include "viewer/document/line_store.h"

// The way the bar leaves the current line.
enum class BarMove { down, up };

void paint_window();
// The text rows first to last of the window as paint_window paints them.
void paint_text_rows(int first, int last);
void paint_row(int row);
// The line again on the text row that shows it, if one does.
void repaint_line(Line line);
// In tag mode, the line that the bar leaves stays tagged when it lies on
// the anchor's side of the move, and is untagged otherwise.
bool stays_tagged(Line line, BarMove move);
void unmark_current(BarMove move);
void mark_current();
void paint_status();
// The key bar, or the message that shows in its place (message_line.h).
void paint_key_bar();
// The status line's C# field alone: h_offset. When the offset's width moves
// the fields after it, the whole status line.
void paint_offset_field();
// The C# field again, for an entry field's column counter while it is open.
ColumnCounter status_line_counter();
