// A message on the key bar's row, as today's programs give one: a search
// that found nothing, a name that does not open. It shows until the next
// key, which then does its own work, and the key bar comes back.
#pragma once

#include <string>

// Shows text (bytes in the user's character set) in place of the key bar.
void show_message(const std::string& text);
// The key bar again, if a message showed: at the next key.
void dismiss_message();
// The message painted on the key bar's row, if one waits; false when none.
bool paint_message();
