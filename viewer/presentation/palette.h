// The colour roles of the viewer, one attribute word each: the program's
// seven and the modern presentation's found text. They start as the colour
// set; use_mono_palette copies the monochrome set over them.
//
// The colour set's attributes are the PC's, and so is their look in the pc
// theme, the classic presentation's. The terminal theme (the modern
// presentation's) gives the same attributes the terminal's own looks
// (video_set_attribute_look): the text in the terminal's default colours,
// so that the document's colours read as they do in the terminal; the bar,
// the status line, the key bar and the pop-ups in reverse video, which
// keeps the bar's line in its own colours and reads on dark and light
// themes alike; tagged lines black on cyan and the found text black on
// yellow, colours of their own that need no theme.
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
// True while the roles show in the terminal's own looks.
bool palette_in_terminal_looks();
// The monochrome set on a monochrome adapter or when force_mono is set, else
// the colour set.
void choose_palette_for_display();
