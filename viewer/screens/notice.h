// A notice on the key bar's row: what the program says of a key that could
// not do its work (a file that does not open, a command that secure mode
// refuses). It stays until the next key, which then does its own work, and
// the key bar comes back.
#pragma once

#include <string>

// Shows text, in the user's character set, now and whenever the screen is
// painted, until the next key.
void show_notice(const std::string& text);
// The notice over the key bar, when one shows.
void paint_notice();
// At the next key: true when a notice showed, which is now gone and the key
// bar to be painted again.
bool end_notice();
