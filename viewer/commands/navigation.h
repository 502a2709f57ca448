// Moving through the document, sideways scrolling, tagging and printing.
#pragma once

#include <cstdint>

void line_down();
void line_up();
// True when the window was re-laid.
bool page_down();
bool page_up();
void to_top();
void to_bottom();
// The bar on the line shown on a text row, as a jump: the window stays. False
// when the row shows no line.
bool put_bar_on_row(int row);
// The modern presentation's counted moves: the bar that many lines down or
// up, tagging as it goes and the window following it as line_down and
// line_up would, for the command loop to repaint.
void lines_down(uint64_t count);
void lines_up(uint64_t count);
// The window that many lines on or back, the bar heading it, as PgDn and
// PgUp move it by a page; true when it moved.
bool window_down(uint64_t lines);
bool window_up(uint64_t lines);
// d and u, Ctrl-D and Ctrl-U: the window half a page on or back, or as
// many lines as a count given to either of them once said.
bool half_page_down();
bool half_page_up();
void scroll_right();
void scroll_left();
// Ctrl-Right and Ctrl-Left in the modern presentation: the shift by half
// the text's width.
void shift_right_half();
void shift_left_half();
// $ and 0: the shift that shows the end of the current line at the right
// edge (a multiple of 5 columns), and none.
void shift_to_line_end();
void shift_to_line_start();
void toggle_tag();
void untag_lines();
void print_all();
void print_tagged();

// True when cur_line moved; false when there was no line to move to.
bool step_next();
bool step_prev();
void untag_all();
