// The colour roles, each an attribute byte in a 16-bit word. A role is
// named by what it paints, never by its colour, so the monochrome set can be
// copied over the colour set without any painter knowing.
#include "viewer/presentation/palette.h"

#include "platform/pc/platform.h"
#include "screen/video_state.h"
#include "screen/windows.h"
#include "viewer/presentation/presentation.h"

namespace {

struct PaletteSet {
    uint16_t text, tagged, bar, status, eof, prompt, busy, match;
};

// The found text is black on brown (a terminal's yellow), which stands out
// from the text, the bar and tagged lines alike; without colour it is
// underlined and intense.
constexpr PaletteSet kColourSet{0x1F, 0x70, 0x4F, 0x20, 0x40, 0x0B, 0x8B, 0x60};
constexpr PaletteSet kMonoSet{0x07, 0x70, 0x0F, 0x0F, 0x0F, 0x07, 0x8F, 0x09};

constexpr CellColour kDefault = CellColour::terminal_default();
constexpr CellLook kTerminalDefault{kDefault, kDefault};
constexpr CellLook kReverse{kDefault, kDefault, kLookReverse};
constexpr CellLook kBold{kDefault, kDefault, kLookBold};
constexpr CellLook kBlackOn(uint8_t background) {
    return {CellColour::indexed(0), CellColour::indexed(background)};
}
constexpr uint8_t kAnsiYellow = 3;
constexpr uint8_t kAnsiCyan = 6;
constexpr uint8_t kAnsiDarkGrey = 8;

struct AttributeLook {
    uint8_t attribute;
    CellLook look;
};

// The terminal theme's look of each attribute of the colour set, and of
// the shadow of pop-ups (dark grey on black).
constexpr AttributeLook kTerminalLooks[] = {
    {kColourSet.text, kTerminalDefault},
    {kColourSet.tagged, kBlackOn(kAnsiCyan)},
    {kColourSet.bar, kReverse},
    {kColourSet.status, kReverse},
    {kColourSet.eof, kBold},
    {kColourSet.prompt, kReverse},
    {kColourSet.busy, kBold},
    {kColourSet.match, kBlackOn(kAnsiYellow)},
    {kShadowAttr, {CellColour::indexed(kAnsiDarkGrey), CellColour::indexed(0)}},
};

}  // namespace

uint16_t attr_text = kColourSet.text;
uint16_t attr_tagged = kColourSet.tagged;
uint16_t attr_bar = kColourSet.bar;
uint16_t attr_status = kColourSet.status;
uint16_t attr_eof = kColourSet.eof;
uint16_t attr_prompt = kColourSet.prompt;
uint16_t attr_busy = kColourSet.busy;
uint16_t attr_match = kColourSet.match;

namespace {

bool mono_in_use = false;
bool terminal_looks_in_use = false;

// The terminal theme gives the colour set its looks; everything else shows
// the PC's colours.
void give_attributes_their_looks() {
    terminal_looks_in_use = !mono_in_use && presentation.theme == Theme::terminal;
    for (const AttributeLook& role : kTerminalLooks)
        video_set_attribute_look(role.attribute, terminal_looks_in_use ? role.look : CellLook{});
}

void use_palette(const PaletteSet& set) {
    mono_in_use = &set == &kMonoSet;
    give_attributes_their_looks();
    attr_text = set.text;
    attr_tagged = set.tagged;
    attr_bar = set.bar;
    attr_status = set.status;
    attr_eof = set.eof;
    attr_prompt = set.prompt;
    attr_busy = set.busy;
    attr_match = set.match;
}

}  // namespace

void use_colour_palette() {
    use_palette(kColourSet);
}

void use_mono_palette() {
    use_palette(kMonoSet);
}

bool palette_is_mono() {
    return mono_in_use;
}

bool palette_in_terminal_looks() {
    return terminal_looks_in_use;
}

void choose_palette_for_display() {
    if (video_state.mono_adapter || video_state.force_mono) {
        use_mono_palette();
    } else {
        use_colour_palette();
    }
}
