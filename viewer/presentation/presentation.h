// Which of the program's two presentations runs.
//
// Classic is the PC program exactly: 80x25, code page 437, its limits.
// Modern (the default) is the same program on a screen of the terminal's
// size, reading today's files; every modern extension asks here whether it
// is on.
#pragma once

enum class Presentation { classic, modern };

extern Presentation presentation;

inline bool modern_presentation() {
    return presentation == Presentation::modern;
}
