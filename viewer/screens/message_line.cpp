// The message line: the text of the message that waits for the next key,
// painted wherever the key bar would be.
#include "viewer/screens/message_line.h"

#include "screen/character_cells.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/screen_paint.h"

namespace {

std::string message;

}  // namespace

void show_message(const std::string& text) {
    message = text;
    paint_message();
}

void dismiss_message() {
    if (message.empty()) return;
    message.clear();
    paint_key_bar();
}

bool paint_message() {
    if (message.empty()) return false;
    put_characters(key_bar_row(), 0, attr_prompt, characters_in(user_charset(), message),
                   screen_cols());
    return true;
}

void reset_message_line() {
    message.clear();
}
