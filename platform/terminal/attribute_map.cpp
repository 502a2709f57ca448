// The colour map of the terminal host: PC attributes to terminal looks, and
// the numbering of the colour pairs that show them.
#include "platform/terminal/attribute_map.h"

namespace {

// ANSI colour number of each PC colour 0-7: black, blue, green, cyan, red,
// magenta, brown (ANSI yellow), light grey (ANSI white).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kBackgrounds = 8;

int foregrounds(ColourDepth depth) {
    return depth == ColourDepth::sixteen ? 16 : 8;
}

CellLook colour_look(uint8_t attribute, ColourDepth depth) {
    CellLook look;
    int foreground = attribute & 0x0F;
    bool bright = (foreground & 0x08) != 0;
    look.foreground = kAnsiOfPc[foreground & 0x07];
    if (depth == ColourDepth::sixteen && bright) {
        look.foreground += 8;
    } else {
        look.bold = bright;
    }
    look.background = kAnsiOfPc[(attribute >> 4) & 0x07];
    look.blink = (attribute & 0x80) != 0;
    return look;
}

// The monochrome display adapter knows only these looks: black on light
// grey is reverse video, foreground 1 is underlined, black on black is not
// shown; every other background counts as black.
CellLook monochrome_look(uint8_t attribute) {
    CellLook look;
    int foreground = attribute & 0x07;
    int background = (attribute >> 4) & 0x07;
    look.bold = (attribute & 0x08) != 0;
    look.blink = (attribute & 0x80) != 0;
    if (background == 7 && foreground == 0) {
        look.reverse = true;
    } else if (foreground == 0 && background == 0) {
        look.invisible = true;
    } else if (foreground == 1) {
        look.underline = true;
    }
    return look;
}

}  // namespace

ColourDepth colour_depth_for(int colours, int colour_pairs) {
    if (colours >= 16 && colour_pairs >= colour_pairs_needed(ColourDepth::sixteen))
        return ColourDepth::sixteen;
    if (colours >= 8 && colour_pairs >= colour_pairs_needed(ColourDepth::eight))
        return ColourDepth::eight;
    return ColourDepth::monochrome;
}

CellLook cell_look(uint8_t attribute, ColourDepth depth) {
    if (depth == ColourDepth::monochrome) return monochrome_look(attribute);
    return colour_look(attribute, depth);
}

int colour_pairs_needed(ColourDepth depth) {
    if (depth == ColourDepth::monochrome) return 0;
    return foregrounds(depth) * kBackgrounds;
}

int colour_pair_number(const CellLook& look, ColourDepth depth) {
    if (depth == ColourDepth::monochrome) return 0;
    // Flipping the low three bits puts white (7) on black (0) at pair 0 and
    // keeps every other pair within range.
    return (look.background * foregrounds(depth) + look.foreground) ^ 0x07;
}
