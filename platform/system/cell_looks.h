// How a cell looks on a terminal, beyond what its attribute byte says.
//
// A PC attribute byte names one of 16 foregrounds and 8 backgrounds. A
// terminal has more: its own default colours, which follow the user's
// theme, 256 colours or red, green and blue, and looks of text (underline,
// reverse). A CellLook carries those; video memory keeps one beside each
// cell (VideoText, platform.h), and the program may give an attribute byte
// a look of its own (video_set_attribute_look), as a theme does.
//
// What the glass shows for a cell: the attribute's PC colours, with the
// attribute's look over them and then the cell's own; a terminal of fewer
// colours gets the nearest that it has (terminal_look).
#pragma once

#include <cstdint>

// A colour of the terminal's: its default (foreground or background, as
// the user's theme sets them), one of its 256 (0 to 15 the ANSI ones), or
// red, green and blue. The empty colour leaves the colour to what lies
// under it.
class CellColour {
  public:
    enum class Kind : uint8_t { none, terminal_default, indexed, rgb };

    constexpr CellColour() = default;
    static constexpr CellColour terminal_default() { return CellColour(Kind::terminal_default, 0); }
    static constexpr CellColour indexed(uint8_t number) {
        return CellColour(Kind::indexed, number);
    }
    static constexpr CellColour rgb(uint8_t red, uint8_t green, uint8_t blue) {
        return CellColour(Kind::rgb, uint32_t{red} << 16 | uint32_t{green} << 8 | blue);
    }

    constexpr Kind kind() const { return static_cast<Kind>(bits_ >> 24); }
    constexpr bool empty() const { return kind() == Kind::none; }
    constexpr uint8_t index() const { return static_cast<uint8_t>(bits_); }
    constexpr uint8_t red() const { return static_cast<uint8_t>(bits_ >> 16); }
    constexpr uint8_t green() const { return static_cast<uint8_t>(bits_ >> 8); }
    constexpr uint8_t blue() const { return static_cast<uint8_t>(bits_); }
    constexpr bool operator==(const CellColour&) const = default;

  private:
    constexpr CellColour(Kind kind, uint32_t value)
        : bits_(static_cast<uint32_t>(kind) << 24 | value) {}
    uint32_t bits_ = 0;
};

// Looks of text beside its colours.
constexpr uint8_t kLookUnderline = 1u << 0;
constexpr uint8_t kLookBold = 1u << 1;
constexpr uint8_t kLookReverse = 1u << 2;
constexpr uint8_t kLookBlink = 1u << 3;
constexpr uint8_t kLookDim = 1u << 4;

struct CellLook {
    CellColour foreground;
    CellColour background;
    uint8_t looks = 0;  // kLook* bits
    constexpr bool empty() const { return foreground.empty() && background.empty() && looks == 0; }
    constexpr bool operator==(const CellLook&) const = default;
};

// The colours a terminal can show. direct: red, green and blue.
enum class ColourDepth { monochrome, eight, sixteen, indexed_256, direct };

// A terminal's look for a cell, in the numbers a terminal takes: a colour
// of its palette (-1 its default), or at the direct depth red, green and
// blue as 0xRRGGBB (and 0 to 7 its ANSI colours, as direct-colour
// terminfo entries number them).
struct TerminalLook {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false;  // the cell shows as a blank
    bool dim = false;
    bool operator==(const TerminalLook&) const = default;
};

// What a cell of this attribute, the attribute's look and the cell's own
// look shows on a terminal of depth. A terminal without colour shows what
// a monochrome display adapter showed (intense, underline for foreground 1,
// reverse for 70h, nothing for black on black) with the looks of text, and
// no colours.
TerminalLook terminal_look(uint8_t attribute, const CellLook& attribute_look, const CellLook& cell,
                           ColourDepth depth);

// The red, green and blue of colour `number` of a 256-colour terminal: the
// 16 as the VGA shows the PC's colours, a 6x6x6 cube, 24 greys.
struct Rgb {
    int red, green, blue;
};
Rgb rgb_of_indexed(int number);
// The ANSI colour (0 to 15, or 0 to 7) nearest to an RGB colour.
int nearest_ansi_colour(Rgb colour, int count);
// The ANSI number of each PC colour 0-7, and back: the PC numbers blue 1
// and red 4, ANSI red 1 and blue 4.
int ansi_of_pc_colour(int pc_colour);
int pc_of_ansi_colour(int ansi_colour);
