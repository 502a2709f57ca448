// What a program on a Linux terminal asks of it and a PC program never
// could: to draw the whole screen again (Ctrl-L, after another program
// wrote over it), and to stop as a job until the shell continues it
// (Ctrl-Z). The installed host does both.
#pragma once

// The next showing of the screen draws every cell.
void host_redraw_terminal();
// Stops the program until it is continued (the shell's fg); returns then,
// or at once where nothing can stop it, and the next showing draws every
// cell.
void host_suspend();
