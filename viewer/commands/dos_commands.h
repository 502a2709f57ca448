// F10 and ALT-G: leave the viewer for the command interpreter, and run the
// fixed command line "pmap /s".
#pragma once

void run_command_shell();
void run_map_command();
