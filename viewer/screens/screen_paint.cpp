// The main screen: row 0 the status line, the text rows the document from
// top_line on with the bar on cur_line, tagged lines in their own colour and
// the end-of-file marker after the last line, the last row the key bar. A
// row's colour follows one rule everywhere: tagged, else the bar on the
// current line, else text. The found text of a search (the view's mark) has
// its own colour over that of its row.
//
// The status line's fields stand where its layout puts them: the PC's
// template as it is while every value fits it on 80 columns, else moved to
// make room (layout.h). The free-memory figure keeps to its 8 columns.
#include "viewer/screens/screen_paint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/pc/platform.h"
#include "screen/cells.h"
#include "screen/character_cells.h"
#include "screen/format.h"
#include "viewer/document/document_input.h"
#include "viewer/document/document_list.h"
#include "viewer/document/document_watch.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_cells.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/row_cells.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"

namespace {

// Bytes while they have 8 digits or fewer; then kilobytes, megabytes or
// gigabytes with the unit, in 7 digits.
constexpr uint64_t kLargestByteFigure = 99'999'999;
constexpr uint64_t kLargestUnitFigure = 9'999'999;
constexpr char kFigureUnits[] = "KMG";
constexpr std::string_view kCutMark = "...";
constexpr char kFollowingNotice[] = "FOLLOWING";
constexpr char kFilteredNotice[] = "FILTERED";

uint16_t row_colour(Line line) {
    if (is_tagged(line)) return palette.attr_tagged;
    return line == view.cur_line ? palette.attr_bar : palette.attr_text;
}

// The search's marks on this line: every match of the search that stands,
// while they show, and the one it found over them. A line shorter than the
// found text's mark (a file changed under it) marks only what it has.
const std::vector<CellMark>& marks_on(Line line) {
    static std::vector<CellMark> marks;
    marks.clear();
    if (view.line_marker && view.matches_shown) view.line_marker(line, marks);
    const std::optional<MatchMark>& found = view.match_mark;
    if (found && found->line == line) {
        const uint32_t length = line_length(line);
        const uint32_t start = std::min(found->offset, length);
        const uint32_t end = std::min(found->offset + found->length, length);
        marks.push_back(CellMark{start, end - start, palette.attr_found});
    }
    return marks;
}

// The line on the text rows from `row` down, from its own row line_row on;
// the rows it took. The PC clears the row in attr, then shows the line's
// text from column h_offset, if it reaches that far; the modern
// presentation shows the line's cells from that display column, or its
// rows in wrap mode, the found text marked (row_cells.h).
int show_line(int row, Line line, uint64_t line_row, uint16_t attr, PaintedRows painted) {
    if (presentation.decoded_text) {
        return put_line_rows(row, line, line_row, attr, marks_on(line), painted);
    }
    if (row < painted.first || row > painted.last) return 1;
    put_str(row, 0, attr, view.blank_line.c_str());
    const LineFacts facts = line_facts(line);
    const int64_t shown = int64_t{facts.length} - view.h_offset;
    if (shown > 0) {
        put_strn(row, 0, attr, facts.text + view.h_offset,
                 static_cast<int>(std::min<int64_t>(shown, screen_cols())));
    }
    return 1;
}

// Every row of the line that the screen shows, in attr.
void show_rows_of(Line line, uint16_t attr) {
    const std::optional<RowsOnScreen> rows = rows_on_screen(line);
    if (!rows || rows->last < kFirstTextRow || rows->first > last_text_row()) return;
    const int64_t row = std::max<int64_t>(rows->first, kFirstTextRow);
    show_line(static_cast<int>(row), line, static_cast<uint64_t>(row - rows->first), attr,
              {kFirstTextRow, last_text_row()});
}

// The bar's move changes the row's attribute only; in the modern
// presentation the line's rows are shown again, since their cells may hold
// colours and the found text's mark of their own.
void recolour_current_row(uint16_t attr) {
    if (presentation.decoded_text) {
        show_rows_of(view.cur_line, attr);
        return;
    }
    set_attr(view.cursor_row, 0, attr, screen_cols());
}

StatusLayout current_status_layout() {
    const uint64_t current = view.cur_line ? line_no(view.cur_line) : 0;
    return status_layout(current, static_cast<uint32_t>(view.h_offset), shown_line_count());
}

// The name in width columns: whole when it fits, else its end after the
// cut mark.
std::string name_in(const std::string& name, int width) {
    const auto room = static_cast<size_t>(std::max(width, 0));
    if (name.size() <= room) return name;
    if (room <= kCutMark.size()) return name.substr(name.size() - room);
    return std::string(kCutMark) + name.substr(name.size() - (room - kCutMark.size()));
}

// What the status line says of the view or the document: null, or a notice.
// The file's news goes before following, which goes on whatever became of
// the file.
const char* status_notice() {
    if (const char* news = document_news()) return news;
    if (view.following_end) return kFollowingNotice;
    return view.shown_lines.filtered ? kFilteredNotice : document_notice();
}

// The notice ends a column before TAG, and starts no earlier than the name.
int notice_col(const StatusLayout& layout, const char* notice) {
    return std::max(layout.tag_col - 1 - static_cast<int>(std::strlen(notice)), layout.name_col);
}

// The modern presentation's name: standard input by what it is called, any
// other document by the characters of its name in the user's character
// set. It keeps to its room before TAG, or before the notice, with its
// end kept after the cut mark when it does not fit.
// " (file 2 of 3)" while the run has several documents.
std::u32string document_place_suffix() {
    if (listed_documents() < 2) return {};
    const std::string place = " (file " + std::to_string(listed_document_index() + 1) + " of " +
                              std::to_string(listed_documents()) + ")";
    return characters_in(Charset::latin1, place);
}

// The modern presentation's name: standard input by what it is called, any
// other document by the characters of its name in the user's character
// set, and which document of several it is. It keeps to its room before
// TAG, or before the notice, with its end kept after the cut mark when it
// does not fit; the place in the list is kept whole.
void put_name_characters(const StatusLayout& layout) {
    const bool standard_input = presentation.names_as_given && view.view_file == kStandardInputPath;
    std::u32string name =
        characters_in(user_charset(), standard_input ? view.standard_input_title : view.view_file);
    const std::u32string place = document_place_suffix();
    const char* notice = status_notice();
    const int width = (notice ? notice_col(layout, notice) : layout.tag_col) - 1 - layout.name_col;
    const int room = std::max(width - text_columns(place), 0);
    if (text_columns(name) > room) {
        const int kept = room - static_cast<int>(kCutMark.size());
        while (!name.empty() && text_columns(name) > kept)
            name.erase(0, 1);
        if (kept > 0) name.insert(0, U"...");
    }
    put_characters(kStatusRow, layout.name_col, palette.attr_status, name + place, width);
}

// The labels and the name. The PC's own layout writes its template and the
// name cut to the rest of the row, for TAG and the figure to cover; a moved
// one blanks the row and puts each label and the name where it belongs.
void paint_labels_and_name(const StatusLayout& layout) {
    if (layout.classic) {
        put_str(kStatusRow, 0, palette.attr_status, status_template);
        if (presentation.user_characters) {
            put_name_characters(layout);
        } else {
            put_fmt(kStatusRow, layout.name_col, palette.attr_status, "%-*.*s", layout.name_width,
                    layout.name_width, view.view_file.c_str());
        }
        return;
    }
    const StatusLayout pc = status_layout_on(kPcScreenCols, 0, 0, 0);
    const std::string_view labels = status_template;
    auto put_label = [&](int from_col, int to_col, size_t width) {
        const std::string label(labels.substr(static_cast<size_t>(from_col), width));
        put_str(kStatusRow, to_col, palette.attr_status, label.c_str());
    };
    put_str(kStatusRow, 0, palette.attr_status, view.blank_line.c_str());
    put_label(pc.line_no_label_col, layout.line_no_label_col, status_fields::kLineNoLabel);
    put_label(pc.offset_label_col, layout.offset_label_col, status_fields::kOffsetLabel);
    put_label(pc.records_label_col, layout.records_label_col, status_fields::kRecordsLabel);
    if (layout.file_label_shown)
        put_label(pc.file_label_col, layout.file_label_col, status_fields::kFileLabel);
    if (presentation.user_characters) {
        put_name_characters(layout);
    } else {
        put_str(kStatusRow, layout.name_col, palette.attr_status,
                name_in(view.view_file, layout.name_width).c_str());
    }
}

void paint_free_memory(int col) {
    uint64_t figure = far_free_bytes();
    if (figure <= kLargestByteFigure) {
        put_fmt(kStatusRow, col, palette.attr_status, "%*lu", kFreeMemoryWidth,
                static_cast<uint32_t>(figure));
        return;
    }
    for (const char* unit = kFigureUnits;; ++unit) {
        figure /= 1024;
        if (figure <= kLargestUnitFigure || unit[1] == '\0') {
            const auto shown = static_cast<uint32_t>(std::min(figure, kLargestUnitFigure));
            put_fmt(kStatusRow, col, palette.attr_status, "%*lu%c", kFreeMemoryWidth - 1, shown,
                    *unit);
            return;
        }
    }
}

}  // namespace

void paint_window() {
    paint_text_rows(kFirstTextRow, last_text_row());
}

// Every row is walked, so that bottom_line comes out the same whichever
// rows are painted.
void paint_text_rows(int first, int last) {
    const PaintedRows painted{first, last};
    auto is_painted = [&](int row) { return row >= first && row <= last; };
    const RowPlace top = window_top();
    int row = kFirstTextRow;
    view.bottom_line = Line{};
    for (Line line = top.line; row <= last_text_row() && line; line = next_shown_line(line)) {
        view.bottom_line = line;
        row += show_line(row, line, line == top.line ? top.row : 0, row_colour(line), painted);
    }
    if (row <= last_text_row() && is_painted(row))
        put_str(row, 0, palette.attr_eof, view.eof_marker_line.c_str());
    for (++row; row <= last_text_row(); ++row) {
        if (is_painted(row)) put_str(row, 0, palette.attr_text, view.blank_line.c_str());
    }
}

void repaint_line(Line line) {
    show_rows_of(line, row_colour(line));
}

void paint_row(int row) {
    if (!view.cur_line) return;
    show_line(row, view.cur_line, 0,
              is_tagged(view.cur_line) ? palette.attr_tagged : palette.attr_bar, {row, row});
}

bool stays_tagged(Line line, BarMove move) {
    return move == BarMove::down ? line_no(line) >= view.tag_anchor
                                 : line_no(line) <= view.tag_anchor;
}

void unmark_current(BarMove move) {
    if (!view.cur_line) return;
    if (view.tag_mode) set_tagged(view.cur_line, stays_tagged(view.cur_line, move));
    recolour_current_row(is_tagged(view.cur_line) ? palette.attr_tagged : palette.attr_text);
}

void mark_current() {
    if (!view.cur_line) return;
    if (view.tag_mode) set_tagged(view.cur_line, true);
    recolour_current_row(is_tagged(view.cur_line) ? palette.attr_tagged : palette.attr_bar);
}

void paint_status() {
    const StatusLayout layout = current_status_layout();
    view.status_shown = layout;
    paint_labels_and_name(layout);
    const uint64_t current = view.cur_line ? line_no(view.cur_line) : 0;
    // Line numbers are 64-bit; the formatter's numbers are the PC's 32.
    put_fmt(kStatusRow, layout.line_no_col, palette.attr_status, "%-6s",
            std::to_string(current).c_str());
    paint_offset_field();
    put_fmt(kStatusRow, layout.records_col, palette.attr_status, "%-3s",
            std::to_string(shown_line_count()).c_str());
    // #REC>: more lines may come (the count runs, or a stream is read).
    if (document_unfinished())
        put_str(kStatusRow, layout.records_col - 1, palette.attr_status, ">");
    if (layout.free_memory_shown) paint_free_memory(layout.free_memory_col);
    // A notice, over the end of the name's room.
    if (const char* notice = status_notice()) {
        const int col = notice_col(layout, notice);
        put_strn(kStatusRow, col, palette.attr_busy, notice, layout.tag_col - 1 - col);
    }
    if (view.tag_mode) {
        put_str(kStatusRow, layout.tag_col, palette.attr_busy, "TAG");
    } else {
        put_str(kStatusRow, layout.tag_col, palette.attr_status, "   ");
    }
}

void paint_key_bar() {
    if (paint_message()) return;
    put_str(key_bar_row(), 0, palette.attr_status, view.key_bar_line.c_str());
}

void paint_offset_field() {
    if (current_status_layout() != view.status_shown) {
        paint_status();
        return;
    }
    put_fmt(kStatusRow, view.status_shown.offset_col, palette.attr_status, "%-3lu", view.h_offset);
}

ColumnCounter status_line_counter() {
    return {kStatusRow, view.status_shown.offset_col, palette.attr_status,
            view.status_shown.offset_width};
}
