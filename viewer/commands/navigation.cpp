// The commands that move the bar through the document, shift the text
// sideways, tag a block of lines and print. Every move keeps cur_line on
// row cursor_row, cursor_row - 1 lines below top_line. One-line moves change
// only the rows they touch and let the BIOS scroll the rest; the larger
// moves re-lay the window with the current line on row 1 and leave the
// repaint to the command loop. In a document without lines there is no
// current line, and every command that needs one does nothing. The moves go
// over the lines shown (shown_lines.h), a filter view's or the document's. In
// wrap mode a line may take many rows, and the moves are wrapped_moves.h's;
// the sideways shift does nothing there.
#include "viewer/commands/navigation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/pc/platform.h"
#include "screen/format.h"
#include "screen/windows.h"
#include "viewer/commands/wrapped_moves.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_cells.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/match_mark.h"

namespace {

constexpr char kFormFeed = 0x0C;

void scroll_text_rows_up() {
    scroll_up(kFirstTextRow, 0, last_text_row(), screen_cols() - 1, palette.attr_text, 1);
}

void scroll_text_rows_down() {
    scroll_down(kFirstTextRow, 0, last_text_row(), screen_cols() - 1, palette.attr_text, 1);
}

// cur_line goes back up to a page of lines, then heads the window.
void lay_window_from_page_before() {
    for (int step = 0; step < page_step() && step_prev(); ++step) {
    }
    view.top_line = view.cur_line;
    view.cursor_row = kFirstTextRow;
}

// The shown line so many shown lines before or after, as far as they go.
Line lines_before(Line line, uint64_t count) {
    const uint64_t place = shown_place_of(line);
    return shown_line_at(place - std::min(count, place));
}

Line lines_after(Line line, uint64_t count) {
    const uint64_t place = shown_place_of(line);
    return shown_line_at(place + std::min(count, shown_line_count() - 1 - place));
}

// The bar moves as far as the count and the document go, each line it
// leaves tagged or untagged as one move would leave it; the lines moved.
uint64_t walk_bar(uint64_t count, BarMove move) {
    const bool down = move == BarMove::down;
    const Line target =
        down ? lines_after(view.cur_line, count) : lines_before(view.cur_line, count);
    if (view.tag_mode) {
        for (Line line = view.cur_line; line != target;
             line = down ? next_shown_line(line) : prev_shown_line(line))
            set_tagged(line, stays_tagged(line, move));
        set_tagged(target, true);
    }
    const uint64_t from = shown_place_of(view.cur_line);
    view.cur_line = target;
    const uint64_t to = shown_place_of(target);
    return down ? to - from : from - to;
}

int half_page() {
    return view.half_page_lines != 0 ? static_cast<int>(view.half_page_lines)
                                     : text_row_count() / 2;
}

// The line's bytes as they are, then LF and CR for the PC's printer; in the
// modern presentation a line with escapes without them, as it shows, and
// LF alone, as a file or a command on Linux takes text.
void print_line(DosStream* printer, Line line, const LineFacts& facts) {
    std::string_view bytes(facts.text, facts.length);
    ShownText shown;
    if (presentation.decoded_text && (facts.flags & kLineHasEscape)) {
        shown_text(line, shown);
        bytes = shown.bytes;
    }
    for (char ch : bytes)
        dos_fputc(static_cast<unsigned char>(ch), printer);
    stream_printf(printer, presentation.plain_printing ? "\n" : "\n\r");
}

// The PC's printer starts the job on a new page with a form feed; a file or
// a command gets the lines alone. A filter view prints the lines it shows.
void print_lines(bool tagged_only) {
    DosStream* printer = dos_stdprn();
    bool first = true;
    for (Line line = first_shown_line(); line; line = next_shown_line(line)) {
        if (tagged_only && !is_tagged(line)) continue;
        if (first && !presentation.plain_printing) dos_fputc(kFormFeed, printer);
        first = false;
        print_line(printer, line, line_facts(line));
    }
}

// The shift at so many columns, within the presentation's limit, and the
// window painted again; in wrap mode no shift shows anything.
void shift_to(uint64_t columns) {
    if (view.wrapping) return;
    view.h_offset = static_cast<uint32_t>(std::min<uint64_t>(columns, presentation.max_shift));
    paint_offset_field();
    paint_window();
}

void shift_right_by(uint32_t columns) {
    shift_to(uint64_t{view.h_offset} + columns);
}

void shift_left_by(uint32_t columns) {
    shift_to(view.h_offset > columns ? view.h_offset - columns : 0);
}

}  // namespace

bool step_next() {
    const Line next = view.cur_line ? next_shown_line(view.cur_line) : Line{};
    if (!next) return false;
    view.cur_line = next;
    return true;
}

bool step_prev() {
    const Line prev = view.cur_line ? prev_shown_line(view.cur_line) : Line{};
    if (!prev) return false;
    view.cur_line = prev;
    return true;
}

void untag_all() {
    untag_every_line();
}

void line_down() {
    if (view.wrapping) {
        wrapped_line_down();
        return;
    }
    if (!view.cur_line) return;
    unmark_current(BarMove::down);
    if (view.cursor_row == last_text_row()) {
        if (next_shown_line(view.cur_line)) {
            scroll_text_rows_up();
            view.top_line = next_shown_line(view.top_line);
            view.cur_line = next_shown_line(view.cur_line);
            view.bottom_line = view.cur_line;
            paint_row(last_text_row());
        }
    } else if (step_next()) {
        ++view.cursor_row;
    }
    mark_current();
}

void line_up() {
    if (view.wrapping) {
        wrapped_line_up();
        return;
    }
    if (!view.cur_line) return;
    unmark_current(BarMove::up);
    if (view.cursor_row == kFirstTextRow) {
        if (prev_shown_line(view.cur_line)) {
            scroll_text_rows_down();
            view.cur_line = prev_shown_line(view.cur_line);
            view.top_line = view.cur_line;
            view.bottom_line = prev_shown_line(view.bottom_line);
            paint_row(kFirstTextRow);
        }
    } else {
        step_prev();
        --view.cursor_row;
    }
    mark_current();
}

bool page_down() {
    if (view.wrapping) return wrapped_page_down();
    view.tag_mode = false;
    if (view.bottom_line == last_shown_line()) return false;
    head_window_with(view.bottom_line);
    return true;
}

bool page_up() {
    if (view.wrapping) return wrapped_page_up();
    view.tag_mode = false;
    if (view.top_line == first_shown_line()) return false;
    view.cur_line = view.top_line;
    lay_window_from_page_before();
    return true;
}

void to_top() {
    view.tag_mode = false;
    head_window_with(first_shown_line());
}

void to_bottom() {
    if (view.wrapping) {
        wrapped_to_bottom();
        return;
    }
    view.tag_mode = false;
    view.cur_line = last_shown_line();
    lay_window_from_page_before();
}

bool put_bar_on_row(int row) {
    if (view.wrapping) return wrapped_bar_on_row(row);
    if (row < kFirstTextRow || row > last_text_row()) return false;
    Line line = view.top_line;
    for (int at = kFirstTextRow; line && at < row; ++at)
        line = next_shown_line(line);
    if (!line) return false;
    view.cur_line = line;
    view.cursor_row = row;
    return true;
}

void lines_down(uint64_t count) {
    if (!view.cur_line) return;
    const uint64_t moved = walk_bar(count, BarMove::down);
    const auto rows_below = static_cast<uint64_t>(last_text_row() - view.cursor_row);
    if (moved <= rows_below) {
        view.cursor_row += static_cast<int>(moved);
        return;
    }
    view.cursor_row = last_text_row();
    view.top_line =
        lines_before(view.cur_line, static_cast<uint64_t>(last_text_row() - kFirstTextRow));
}

void lines_up(uint64_t count) {
    if (!view.cur_line) return;
    const uint64_t moved = walk_bar(count, BarMove::up);
    const auto rows_above = static_cast<uint64_t>(view.cursor_row - kFirstTextRow);
    if (moved <= rows_above) {
        view.cursor_row -= static_cast<int>(moved);
        return;
    }
    view.cursor_row = kFirstTextRow;
    view.top_line = view.cur_line;
}

bool window_down(uint64_t lines) {
    view.tag_mode = false;
    if (!view.top_line || view.bottom_line == last_shown_line()) return false;
    view.top_line = lines_after(view.top_line, lines);
    view.cur_line = view.top_line;
    view.cursor_row = kFirstTextRow;
    return true;
}

bool window_up(uint64_t lines) {
    view.tag_mode = false;
    if (view.top_line == first_shown_line()) return false;
    view.top_line = lines_before(view.top_line, lines);
    view.cur_line = view.top_line;
    view.cursor_row = kFirstTextRow;
    return true;
}

bool half_page_down() {
    return window_down(static_cast<uint64_t>(half_page()));
}

bool half_page_up() {
    return window_up(static_cast<uint64_t>(half_page()));
}

void scroll_right() {
    shift_right_by(kShiftStep);
}

void scroll_left() {
    shift_left_by(kShiftStep);
}

void shift_right_half() {
    shift_right_by(static_cast<uint32_t>(screen_cols() / 2));
}

void shift_left_half() {
    shift_left_by(static_cast<uint32_t>(screen_cols() / 2));
}

void shift_to_line_end() {
    if (!view.cur_line) return;
    const uint64_t width = display_column(view.cur_line, line_length(view.cur_line));
    shift_to(width == 0 ? 0 : shift_showing(width - 1, width, 0, text_width()));
}

void shift_to_line_start() {
    shift_to(0);
}

void toggle_tag() {
    if (view.tag_mode) {
        view.tag_mode = false;
        return;
    }
    if (!view.cur_line) return;
    untag_all();
    view.tag_mode = true;
    view.tag_anchor = line_no(view.cur_line);
    set_tagged(view.cur_line, true);
}

void untag_lines() {
    untag_all();
    view.tag_mode = false;
}

void print_all() {
    print_lines(false);
}

void print_tagged() {
    print_lines(true);
}
