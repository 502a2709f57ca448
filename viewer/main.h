// The program's entry on the emulated PC.
#pragma once

// Start-up, then the document cycle. Never returns: the program ends
// through dos_exit.
[[noreturn]] void korvane_main(int argc, char** argv);
void restore_screen_at_exit();
