// The colour roles, each an attribute byte in a 16-bit word. A role is
// named by what it paints, never by its colour, so the monochrome set can
// take the colour set's place without any painter knowing.
#include "viewer/presentation/palette.h"

#include "platform/pc/platform.h"
#include "screen/video_state.h"
#include "screen/windows.h"
#include "viewer/presentation/presentation.h"

namespace {

constexpr CellColour kDefault = CellColour::terminal_default();
constexpr CellLook kTerminalDefault{kDefault, kDefault};
constexpr CellLook kReverse{kDefault, kDefault, kLookReverse};
constexpr CellLook kBold{kDefault, kDefault, kLookBold};
constexpr CellLook kDim{kDefault, kDefault, kLookDim};
constexpr CellLook kBlackOn(uint8_t background) {
    return {CellColour::indexed(0), CellColour::indexed(background)};
}
constexpr uint8_t kAnsiYellow = 3;
constexpr uint8_t kAnsiMagenta = 5;
constexpr uint8_t kAnsiCyan = 6;
constexpr uint8_t kAnsiDarkGrey = 8;

struct AttributeLook {
    uint8_t attribute;
    CellLook look;
};

// The terminal theme's look of each attribute of the colour set, and of
// the shadow of pop-ups (dark grey on black).
constexpr AttributeLook kTerminalLooks[] = {
    {kColourPalette.attr_text, kTerminalDefault},
    {kColourPalette.attr_tagged, kBlackOn(kAnsiCyan)},
    {kColourPalette.attr_bar, kReverse},
    {kColourPalette.attr_status, kReverse},
    {kColourPalette.attr_eof, kBold},
    {kColourPalette.attr_prompt, kReverse},
    {kColourPalette.attr_busy, kBold},
    {kColourPalette.attr_match, kBlackOn(kAnsiYellow)},
    {kColourPalette.attr_found,
     {CellColour::indexed(0), CellColour::indexed(kAnsiYellow), kLookBold | kLookUnderline}},
    {kColourPalette.attr_number, kDim},
    {kColourPalette.attr_edge, kBlackOn(kAnsiMagenta)},
    {kShadowAttr, {CellColour::indexed(kAnsiDarkGrey), CellColour::indexed(0)}},
};

}  // namespace

Palette palette = kColourPalette;

namespace {

// The terminal theme gives the colour set its looks; everything else shows
// the PC's colours.
void use_palette(const Palette& set) {
    palette = set;
    const bool terminal_looks = palette_in_terminal_looks();
    for (const AttributeLook& role : kTerminalLooks)
        video_set_attribute_look(role.attribute, terminal_looks ? role.look : CellLook{});
}

}  // namespace

void use_colour_palette() {
    use_palette(kColourPalette);
}

void use_mono_palette() {
    use_palette(kMonoPalette);
}

bool palette_is_mono() {
    return palette == kMonoPalette;
}

bool palette_in_terminal_looks() {
    return !palette_is_mono() && presentation.theme == Theme::terminal;
}

void choose_palette_for_display() {
    if (video_state.mono_adapter || video_state.force_mono) {
        use_mono_palette();
    } else {
        use_colour_palette();
    }
}
