// The moves of wrap mode, where a line may take many rows (line_rows.h).
// Down and Up move the bar a line, and through a line taller than the
// screen a screenful at a time, so that no row is passed over; PgDn and
// PgUp move the window a screen, sharing a row with the last; End shows the
// last screenful. The bar heads the window after a page, as it does when
// lines are cut. Each move paints what it changed, or leaves it to the
// command loop as its cut twin does (navigation.h).
#pragma once

void wrapped_line_down();
void wrapped_line_up();
bool wrapped_page_down();
bool wrapped_page_up();
void wrapped_to_bottom();
bool wrapped_bar_on_row(int row);
