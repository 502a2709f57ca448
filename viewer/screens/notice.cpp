// The notice is kept as characters, so that a file name in it shows as the
// user typed it.
#include "viewer/screens/notice.h"

#include "screen/cells.h"
#include "screen/character_cells.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/view_state.h"

void show_notice(const std::string& text) {
    view.notice = characters_in(user_charset(), text);
    paint_notice();
}

void paint_notice() {
    if (view.notice.empty()) return;
    put_str(key_bar_row(), 0, palette.attr_prompt, view.blank_line.c_str());
    put_characters(key_bar_row(), 0, palette.attr_prompt, view.notice, screen_cols());
}

bool end_notice() {
    const bool shown = !view.notice.empty();
    view.notice.clear();
    return shown;
}
