// The colour roles of the viewer, one attribute word each: the program's
// seven and the modern presentation's matches of a search, line numbers
// and edge markers. They start as the colour set; use_mono_palette puts the
// monochrome set in their place.
//
// The colour set's attributes are the PC's, and so is their look in the pc
// theme, the classic presentation's. The terminal theme (the modern
// presentation's) gives the same attributes the terminal's own looks
// (video_set_attribute_look): the text in the terminal's default colours,
// so that the document's colours read as they do in the terminal; the bar,
// the status line, the key bar and the pop-ups in reverse video, which
// keeps the bar's line in its own colours and reads on dark and light
// themes alike; tagged lines black on cyan and the matches of a search
// black on yellow, colours of their own that need no theme, the one the
// search found also bold and underlined, as is the edge's marker, black on
// magenta; line numbers dim.
#pragma once

#include <cstdint>

struct Palette {
    uint16_t attr_text;    // text rows, blank rows, the splash screen
    uint16_t attr_tagged;  // tagged lines; the index picker's text
    uint16_t attr_bar;     // the current-line bar; the index picker's bar
    uint16_t attr_status;  // status line, key bar, help window, column counter
    uint16_t attr_eof;     // the end-of-file marker
    uint16_t attr_prompt;  // prompt windows; the screen before a shell
    uint16_t attr_busy;    // blinking notices and the TAG indicator
    uint16_t attr_match;   // the matches of the last search on the shown rows
    uint16_t attr_found;   // the match that the search found, among them
    uint16_t attr_number;  // the line numbers beside the text
    uint16_t attr_edge;    // the marker of a row cut at the screen's edge

    bool operator==(const Palette&) const = default;
};

// The matches are black on brown (a terminal's yellow), which stands out
// from the text, the bar and tagged lines alike, the found one yellow on
// brown; without colour they are underlined and intense, the found one in
// reverse video. Line numbers are light grey, dimmer than the text; the
// edge's marker black on magenta, a colour that no other role has, and
// reverse video without colour.
constexpr Palette kColourPalette{0x1F, 0x70, 0x4F, 0x20, 0x40, 0x0B, 0x8B, 0x60, 0x6E, 0x17, 0x50};
constexpr Palette kMonoPalette{0x07, 0x70, 0x0F, 0x0F, 0x0F, 0x07, 0x8F, 0x09, 0x70, 0x07, 0x70};

extern Palette palette;

void use_colour_palette();
void use_mono_palette();
// True while the monochrome set is in use.
bool palette_is_mono();
// True while the roles show in the terminal's own looks: the colour set in
// the terminal theme.
bool palette_in_terminal_looks();
// The monochrome set on a monochrome adapter or when force_mono is set, else
// the colour set.
void choose_palette_for_display();
