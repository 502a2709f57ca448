// The mouse in the command loop of the modern presentation: the wheel moves
// the bar three lines, a press on a text row puts the bar on the line shown
// there, a press on the key bar presses the key named there. Only presses
// count; nothing else that the mouse does, nor anything over the status
// line, does anything.
#pragma once

#include "platform/pc/platform.h"
#include "screen/keyboard.h"

struct MouseCommand {
    enum class Outcome {
        nothing,
        bar_moved,  // by lines, as Down and Up move it
        jumped,     // to a row; the text rows are to be painted again
        key,        // press this key
    } outcome;
    KeyCode key = 0;
};

// Acts on the report, or says which key it presses.
MouseCommand run_mouse_command(const MouseReport& report);
