// A cell's look on a terminal: the attribute byte's PC colours, the looks
// over them, and the colours a terminal of each depth has.
#include "platform/system/cell_looks.h"

#include <array>
#include <cstddef>

namespace {

// ANSI colour number of each PC colour 0-7: black, blue, green, cyan, red,
// magenta, brown (ANSI yellow), light grey (ANSI white).
constexpr std::array<int, 8> kAnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};

// The PC's colours 0 to 15 as the VGA shows them.
constexpr std::array<Rgb, 16> kVgaColours{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
constexpr int kFirstCubeColour = 16;
constexpr int kFirstGrey = 232;
constexpr int kLastIndexed = 255;
// A direct-colour terminfo entry takes the numbers below 8 as ANSI colours.
constexpr int kFirstDirectRgb = 8;

long distance(Rgb a, Rgb b) {
    const long red = a.red - b.red;
    const long green = a.green - b.green;
    const long blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

int nearest_indexed(Rgb colour, int first, int last) {
    int best = first;
    for (int number = first + 1; number <= last; ++number) {
        if (distance(colour, rgb_of_indexed(number)) < distance(colour, rgb_of_indexed(best)))
            best = number;
    }
    return best;
}

int packed(Rgb colour) {
    const int value = colour.red << 16 | colour.green << 8 | colour.blue;
    return value < kFirstDirectRgb ? kFirstDirectRgb : value;
}

Rgb rgb_of(const CellColour& colour) {
    if (colour.kind() == CellColour::Kind::indexed) return rgb_of_indexed(colour.index());
    return {colour.red(), colour.green(), colour.blue()};
}

// The terminal's number for a colour at depth; a bright ANSI foreground on
// a terminal of 8 colours is its colour in bold.
int colour_number(const CellColour& colour, ColourDepth depth, bool& bold) {
    if (colour.kind() == CellColour::Kind::terminal_default || colour.empty()) return -1;
    const bool indexed = colour.kind() == CellColour::Kind::indexed;
    switch (depth) {
        case ColourDepth::direct:
            if (indexed && colour.index() < kFirstDirectRgb) return colour.index();
            return packed(rgb_of(colour));
        case ColourDepth::indexed_256:
            if (indexed) return colour.index();
            return nearest_indexed(rgb_of(colour), kFirstCubeColour, kLastIndexed);
        case ColourDepth::sixteen:
        case ColourDepth::eight:
        case ColourDepth::monochrome:
            break;
    }
    int ansi = indexed && colour.index() < kFirstCubeColour
                   ? colour.index()
                   : nearest_ansi_colour(rgb_of(colour), 16);
    if (depth == ColourDepth::eight && ansi >= 8) {
        bold = true;
        ansi -= 8;
    }
    return ansi;
}

// The PC's colours of an attribute as the terminal's. Light grey on black
// is the terminal's own pair, as curses gives pair 0.
CellLook pc_look(uint8_t attribute) {
    CellLook look;
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    if (foreground == 7 && background == 0) {
        look.foreground = look.background = CellColour::terminal_default();
    } else {
        look.foreground = CellColour::indexed(
            static_cast<uint8_t>(kAnsiOfPc[foreground & 0x07] + (foreground & 0x08)));
        look.background = CellColour::indexed(static_cast<uint8_t>(kAnsiOfPc[background]));
    }
    if (attribute & 0x80) look.looks |= kLookBlink;
    return look;
}

// A look over another: its colours where it has them, its looks added, and
// reverse video over reverse video undone.
void lay_over(CellLook& under, const CellLook& over) {
    if (!over.foreground.empty()) under.foreground = over.foreground;
    if (!over.background.empty()) under.background = over.background;
    const uint8_t reverse = (under.looks ^ over.looks) & kLookReverse;
    under.looks = static_cast<uint8_t>(((under.looks | over.looks) & ~kLookReverse) | reverse);
}

void take_looks(TerminalLook& look, uint8_t looks) {
    look.bold = look.bold || (looks & kLookBold);
    look.blink = look.blink || (looks & kLookBlink);
    look.underline = look.underline || (looks & kLookUnderline);
    look.reverse = look.reverse != ((looks & kLookReverse) != 0);
    look.dim = look.dim || (looks & kLookDim);
}

// The monochrome display adapter knows only these looks: black on light
// grey is reverse video, foreground 1 is underlined, black on black is not
// shown; every other background counts as black.
TerminalLook monochrome_look(uint8_t attribute) {
    TerminalLook look;
    const int foreground = attribute & 0x07;
    const int background = (attribute >> 4) & 0x07;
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

Rgb rgb_of_indexed(int number) {
    if (number < kFirstCubeColour) {
        const int pc = pc_of_ansi_colour(number & 0x07) + (number & 0x08);
        return kVgaColours[static_cast<std::size_t>(pc)];
    }
    if (number < kFirstGrey) {
        const int cube = number - kFirstCubeColour;
        return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
    }
    const int grey = 8 + 10 * (number - kFirstGrey);
    return {grey, grey, grey};
}

int nearest_ansi_colour(Rgb colour, int count) {
    return nearest_indexed(colour, 0, count - 1);
}

int ansi_of_pc_colour(int pc_colour) {
    return kAnsiOfPc[static_cast<std::size_t>(pc_colour & 0x07)];
}

int pc_of_ansi_colour(int ansi_colour) {
    // The map is its own inverse: it swaps 1 and 4, 3 and 6.
    return kAnsiOfPc[static_cast<std::size_t>(ansi_colour & 0x07)];
}

TerminalLook terminal_look(uint8_t attribute, const CellLook& attribute_look, const CellLook& cell,
                           ColourDepth depth) {
    if (depth == ColourDepth::monochrome) {
        TerminalLook look = monochrome_look(attribute);
        take_looks(look, attribute_look.looks);
        take_looks(look, cell.looks);
        return look;
    }
    CellLook shown = pc_look(attribute);
    lay_over(shown, attribute_look);
    lay_over(shown, cell);
    TerminalLook look;
    look.foreground = colour_number(shown.foreground, depth, look.bold);
    bool background_bold = false;
    look.background = colour_number(shown.background, depth, background_bold);
    take_looks(look, shown.looks);
    return look;
}
