// Each bar move tags as its cut twin does (unmark_current, mark_current),
// then lets keep_current_in_view scroll the window as little as the new
// current line needs, and paints the window whole.
#include "viewer/commands/wrapped_moves.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "viewer/commands/navigation.h"
#include "viewer/presentation/layout.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"

namespace {

uint64_t page_rows() {
    return static_cast<uint64_t>(page_step());
}

void show_the_move() {
    keep_current_in_view();
    mark_current();
    paint_window();
}

// The previous line come current: its first row brought down to the first
// text row, as far as its last row stays on the screen.
void scroll_back_to_current() {
    const std::optional<RowsOnScreen> rows = rows_on_screen(view.cur_line);
    if (!rows || rows->first >= kFirstTextRow) return;
    const int64_t up = std::min<int64_t>(kFirstTextRow - rows->first, last_text_row() - rows->last);
    set_window_top(rows_before(window_top(), static_cast<uint64_t>(up)));
}

}  // namespace

void wrapped_line_down() {
    if (!view.cur_line) return;
    unmark_current(BarMove::down);
    const std::optional<RowsOnScreen> rows = rows_on_screen(view.cur_line);
    if (rows && rows->last > last_text_row()) {
        // A line that goes on below the screen: its next screenful.
        const auto rest = static_cast<uint64_t>(rows->last - last_text_row());
        set_window_top(rows_after(window_top(), std::min(page_rows(), rest)));
    } else {
        step_next();
    }
    show_the_move();
}

void wrapped_line_up() {
    if (!view.cur_line) return;
    unmark_current(BarMove::up);
    const std::optional<RowsOnScreen> rows = rows_on_screen(view.cur_line);
    if (rows && rows->first < kFirstTextRow) {
        // A line that starts above the screen: its screenful before.
        const auto rest = static_cast<uint64_t>(kFirstTextRow - rows->first);
        set_window_top(rows_before(window_top(), std::min(page_rows(), rest)));
    } else if (step_prev()) {
        scroll_back_to_current();
    }
    show_the_move();
}

bool wrapped_page_down() {
    view.tag_mode = false;
    if (!view.top_line) return false;
    const RowPlace last_shown = rows_after(window_top(), page_rows());
    if (last_shown == last_row_of(last_shown_line())) return false;
    head_window_at(last_shown);
    return true;
}

bool wrapped_page_up() {
    view.tag_mode = false;
    const RowPlace top = window_top();
    if (!top.line || top == RowPlace{first_shown_line(), 0}) return false;
    head_window_at(rows_before(top, page_rows()));
    return true;
}

void wrapped_to_bottom() {
    view.tag_mode = false;
    if (!last_shown_line()) return;
    head_window_at(rows_before(last_row_of(last_shown_line()), page_rows()));
}

bool wrapped_bar_on_row(int row) {
    Line line = line_on_row(row);
    if (!line) return false;
    view.cur_line = line;
    keep_current_in_view();
    return true;
}
