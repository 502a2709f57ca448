// The colour roles of the viewer, one attribute word each: the program's
// seven and the modern presentation's found text. They start as the colour
// set; use_mono_palette copies the monochrome set over them.
#pragma once

#include <cstdint>

extern uint16_t attr_text;    // text rows, blank rows, the splash screen
extern uint16_t attr_tagged;  // tagged lines; the index picker's text
extern uint16_t attr_bar;     // the current-line bar; the index picker's bar
extern uint16_t attr_status;  // status line, key bar, help window, column counter
extern uint16_t attr_eof;     // the end-of-file marker
extern uint16_t attr_prompt;  // prompt windows; the screen before a shell
extern uint16_t attr_busy;    // blinking notices and the TAG indicator
extern uint16_t attr_match;   // the text that a search found, on its line

void use_colour_palette();
void use_mono_palette();
// True while the monochrome set is in use.
bool palette_is_mono();
// The monochrome set on a monochrome adapter or when force_mono is set, else
// the colour set.
void choose_palette_for_display();
