// The message line: the view's message, which waits for the next key,
// painted wherever the key bar would be.
#include "viewer/screens/message_line.h"

#include "screen/character_cells.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/view_state.h"

void show_message(const std::string& text) {
    view.message = text;
    paint_message();
}

void dismiss_message() {
    if (view.message.empty()) return;
    view.message.clear();
    paint_key_bar();
}

bool paint_message() {
    if (view.message.empty()) return false;
    put_characters(key_bar_row(), 0, palette.attr_prompt,
                   characters_in(user_charset(), view.message), screen_cols());
    return true;
}
