// Secure mode (LESSSECURE or KORVANE_SECURE, as less has it, for a pager
// that runs with more rights than its user): the viewing stays whole, but
// nothing runs a program, opens a file that was not named, or prints the
// text, to a command or into a file (less writes no file either). Every
// command that would asks here.
#pragma once

// True when secure mode refuses what ("The shell"), which the key bar's
// row then says until the next key.
bool secure_mode_refuses(const char* what);
