#include "viewer/commands/line_modes.h"

#include "viewer/screens/line_rows.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/view_state.h"

namespace {

// The bar on the row that shows the current line, now that the lines take
// other rows.
void place_bar() {
    if (view.wrapping) {
        keep_current_in_view();
    } else if (const auto rows = rows_on_screen(view.cur_line)) {
        view.cursor_row = static_cast<int>(rows->first);
    }
}

}  // namespace

void switch_wrapping() {
    view.wrapping = !view.wrapping;
    view.h_offset = 0;
    place_bar();
    show_message(view.wrapping ? "Long lines wrap" : "Long lines are cut at the screen's edge");
}

void switch_numbering() {
    view.numbering = !view.numbering;
    place_bar();
    show_message(view.numbering ? "Line numbers shown" : "Line numbers hidden");
}
