// F10 and ALT-G: leave the viewer for the command interpreter, and show a
// memory map: the fixed command line "pmap /s", or in the modern
// presentation pmap on Korvane itself.
#pragma once

void run_command_shell();
void run_map_command();
