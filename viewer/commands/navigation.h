// Moving through the document, sideways scrolling, tagging and printing.
#pragma once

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
