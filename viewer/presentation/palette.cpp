// The colour roles, each an attribute byte in a 16-bit word. A role is
// named by what it paints, never by its colour, so the monochrome set can
// take the colour set's place without any painter knowing.
#include "viewer/presentation/palette.h"

#include "screen/video_state.h"

Palette palette = kColourPalette;

void use_colour_palette() {
    palette = kColourPalette;
}

void use_mono_palette() {
    palette = kMonoPalette;
}

bool palette_is_mono() {
    return palette == kMonoPalette;
}

void choose_palette_for_display() {
    if (video_state.mono_adapter || video_state.force_mono) {
        use_mono_palette();
    } else {
        use_colour_palette();
    }
}
