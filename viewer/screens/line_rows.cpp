// A line of a byte a cell breaks into rows every text width; any other
// line where its glyphs say (line_cells.cpp). The rows of the last long
// lines walked are kept while their bytes, the width, the tabs and the
// encoding are what they were walked with, the bytes told by a hash, far
// cheaper than the walk: a line taller than the screen is asked for its
// rows many times a key.
#include "viewer/screens/line_rows.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_cells.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"

namespace {

// What a line's rows were walked with.
struct RowsKey {
    const char* text = nullptr;
    uint32_t length = 0;
    // Left at 0 for a line under kKeptFromBytes, which is never looked up. For a longer one it
    // catches bytes that changed while address and length stayed the same.
    size_t hash = 0;
    int width = 0;
    int tab_width = 0;
    TextEncoding encoding = TextEncoding::cp437;

    bool operator==(const RowsKey&) const = default;
};

struct WalkedRows {
    RowsKey key;
    // Shared with each LineRows built from this entry, so its rows outlive the entry's reuse for
    // another line. Null marks an entry not yet filled.
    std::shared_ptr<const std::vector<uint64_t>> starts;
    uint64_t line_width = 0;
};

// Shorter lines are walked again, at no cost worth keeping.
constexpr uint32_t kKeptFromBytes = 4096;
std::array<WalkedRows, 4> walked;
// Counts up without end; its remainder by the array's size picks the entry to overwrite, so the
// oldest walk goes first.
size_t next_kept = 0;

// The rows of a line that is not a byte a cell, walked or kept.
const WalkedRows& walked_rows(Line line, int width) {
    const std::string_view bytes = line_view(line);
    RowsKey key{
        bytes.data(),       static_cast<uint32_t>(bytes.size()), 0, width, presentation.tab_width,
        document_encoding()};
    const bool kept = key.length >= kKeptFromBytes;
    if (kept) {
        key.hash = std::hash<std::string_view>{}(bytes);
        for (const WalkedRows& rows : walked) {
            if (rows.starts && rows.key == key) return rows;
        }
    }
    // One entry serves every short line, so the result holds only until the next short walk. The
    // LineRows constructor copies what it needs at once.
    static WalkedRows fresh;
    WalkedRows& rows = kept ? walked[next_kept++ % walked.size()] : fresh;
    auto starts = std::make_shared<std::vector<uint64_t>>();
    rows.line_width = wrapped_row_starts(line, width, *starts);
    rows.starts = std::move(starts);
    rows.key = key;
    return rows;
}

// A blank between the numbers and the text.
constexpr int kNumberGap = 1;

int digits(uint64_t value) {
    int count = 1;
    for (; value >= 10; value /= 10)
        ++count;
    return count;
}

// The window in which the line ends on the last text row, or starts on the
// first when it is taller than the screen.
RowPlace window_ending_with(Line line) {
    // With 23 text rows and a line of 3, this starts at the line's row 2 and goes back 22 rows,
    // which puts that row on the last text row. Near the document's start rows_before stops at the
    // first line, and the line then ends higher up.
    const uint64_t rows = LineRows(line).count();
    const auto screen = static_cast<uint64_t>(text_row_count());
    if (rows >= screen) return {line, 0};
    return rows_before({line, rows - 1}, screen - 1);
}

}  // namespace

// A largest number of 1234 gives 4 digits and the gap, 5 columns. An empty document counts as 0,
// one digit, so 2 columns.
int number_column_width() {
    if (!view.numbering) return 0;
    const uint64_t largest = document.last_line ? line_no(document.last_line) : 0;
    return digits(largest) + kNumberGap;
}

// Never below 1, since LineRows divides by it.
int text_width() {
    return std::max(screen_cols() - number_column_width(), 1);
}

// In chop mode the line is not looked at and line_width_ stays 0, so the methods test wrapped_
// before they use either. A byte-for-byte line leaves starts_ null, and its rows come from
// arithmetic alone.
LineRows::LineRows(Line line)
    : width_(static_cast<uint64_t>(text_width())), line_width_(0), wrapped_(view.wrapping) {
    if (!wrapped_) return;
    if (shows_byte_for_byte(line)) {
        line_width_ = line_length(line);
        return;
    }
    const WalkedRows& rows = walked_rows(line, text_width());
    line_width_ = rows.line_width;
    starts_ = rows.starts;
}

uint64_t LineRows::count() const {
    if (!wrapped_) return 1;
    // Rounds up: at width 80, 160 columns take 2 rows and 161 take 3. An empty line still takes
    // one.
    if (!starts_) return std::max<uint64_t>((line_width_ + width_ - 1) / width_, 1);
    return starts_->size();
}

uint64_t LineRows::first(uint64_t row) const {
    if (!wrapped_) return 0;
    return starts_ ? (*starts_)[row] : row * width_;
}

uint64_t LineRows::end(uint64_t row) const {
    if (!wrapped_) return UINT64_MAX;
    return row + 1 < count() ? first(row + 1) : line_width_;
}

// With row starts 0, 79 and 158, column 100 finds 158 as the first start past it, index 2, and so
// row 1. The first start is 0, so the subtraction cannot go below row 0. Without starts, column
// 160 of a 160-byte line at width 80 gives 2, held to the last row, 1.
uint64_t LineRows::row_holding(uint64_t column) const {
    if (!wrapped_) return 0;
    if (!starts_) return std::min(column / width_, count() - 1);
    return static_cast<uint64_t>(std::upper_bound(starts_->begin(), starts_->end(), column) -
                                 starts_->begin()) -
           1;
}

// Leaving a line costs the rows below place.row and one more to reach the next line's first row.
// From row 1 of a 3-row line, 3 rows on: 2 reach the next line, 1 is left to go within it. On the
// last line it stops at the last row, and moved tells how far it came. place.row must be a row the
// line has, or the unsigned subtraction wraps.
RowPlace rows_after(RowPlace place, uint64_t count, uint64_t* moved) {
    uint64_t went = 0;
    while (went < count) {
        const uint64_t rest_of_line = LineRows(place.line).count() - 1 - place.row;
        Line next = next_shown_line(place.line);
        if (count - went <= rest_of_line || !next) {
            const uint64_t step = std::min(count - went, rest_of_line);
            place.row += step;
            went += step;
            break;
        }
        went += rest_of_line + 1;
        place = {next, 0};
    }
    if (moved) *moved = went;
    return place;
}

RowPlace rows_before(RowPlace place, uint64_t count) {
    while (count > place.row) {
        Line prev = prev_shown_line(place.line);
        if (!prev) return {place.line, 0};
        // The rows above in this line, and the step onto the last row of the line before.
        count -= place.row + 1;
        place = last_row_of(prev);
    }
    place.row -= count;
    return place;
}

RowPlace last_row_of(Line line) {
    return {line, LineRows(line).count() - 1};
}

RowPlace window_top() {
    // The kept column counts only while its line is still top_line; after a change of top_line
    // alone the window starts at that line's first row.
    if (!view.top_line || !view.wrapping || view.wrapped_top.line != view.top_line)
        return {view.top_line, 0};
    return {view.top_line, LineRows(view.top_line).row_holding(view.wrapped_top.column)};
}

void set_window_top(RowPlace place) {
    view.top_line = place.line;
    view.wrapped_top = {place.line, place.row == 0 ? 0 : LineRows(place.line).first(place.row)};
}

uint64_t window_top_column() {
    const RowPlace top = window_top();
    return top.line ? LineRows(top.line).first(top.row) : 0;
}

void start_window_at_column(Line line, uint64_t column) {
    if (!view.wrapping || !line) return;
    set_window_top({line, LineRows(line).row_holding(column)});
    keep_current_in_view();
}

void head_window_at(RowPlace place) {
    set_window_top(place);
    view.cur_line = place.line;
    view.cursor_row = kFirstTextRow;
}

std::optional<RowsOnScreen> rows_on_screen(Line line) {
    const RowPlace top = window_top();
    if (!top.line || !line) return std::nullopt;
    // The row on which the top line's own first row would lie: above the text rows when the window
    // starts further down in it.
    const int64_t start = kFirstTextRow - static_cast<int64_t>(top.row);
    if (line_no(line) >= line_no(top.line)) {
        int64_t first = start;
        for (Line at = top.line; at && first <= last_text_row(); at = next_shown_line(at)) {
            const auto rows = static_cast<int64_t>(LineRows(at).count());
            if (at == line) return RowsOnScreen{first, first + rows - 1};
            first += rows;
        }
        return std::nullopt;
    }
    int64_t last = start - 1;
    for (Line at = prev_shown_line(top.line); at && last >= kFirstTextRow - text_row_count();
         at = prev_shown_line(at)) {
        const auto rows = static_cast<int64_t>(LineRows(at).count());
        if (at == line) return RowsOnScreen{last - rows + 1, last};
        last -= rows;
    }
    return std::nullopt;
}

Line line_on_row(int row) {
    const RowPlace top = window_top();
    if (!top.line || row < kFirstTextRow || row > last_text_row()) return Line{};
    const auto down = static_cast<uint64_t>(row - kFirstTextRow);
    uint64_t moved = 0;
    const RowPlace place = rows_after(top, down, &moved);
    // Fewer rows moved than asked means that the document ended above this row.
    return moved == down ? place.line : Line{};
}

bool keep_current_in_view() {
    if (!view.wrapping || !view.cur_line || !view.top_line) return false;
    const RowPlace before = window_top();
    RowPlace top = before;
    const std::optional<RowsOnScreen> rows = rows_on_screen(view.cur_line);
    if (line_no(view.cur_line) < line_no(before.line)) {
        top = {view.cur_line, 0};
    } else if (!rows || rows->first > last_text_row()) {
        top = window_ending_with(view.cur_line);
    } else if (rows->last > last_text_row() && rows->first > kFirstTextRow) {
        // Moves by what hangs below the screen, but no further than brings the line's first row to
        // the top. With 5 rows above it, an overhang of 2 moves 2 rows and one of 30 moves 5.
        top = rows_after(before, static_cast<uint64_t>(std::min<int64_t>(
                                     rows->last - last_text_row(), rows->first - kFirstTextRow)));
    }
    if (top != before) set_window_top(top);
    // Asked again, since the window may have moved. A line that begins above the screen puts the
    // cursor on the first text row.
    const std::optional<RowsOnScreen> shown = rows_on_screen(view.cur_line);
    view.cursor_row =
        static_cast<int>(std::max<int64_t>(shown ? shown->first : kFirstTextRow, kFirstTextRow));
    return top != before;
}
