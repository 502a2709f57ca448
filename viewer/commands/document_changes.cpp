// A linked file with a relative name is found beside the linking document
// in the modern presentation, else from the current directory. A document
// read again keeps the window where it was as far as its lines go, and the
// filter view it had; tagging ends, since the tags were the old document's.
// Another document shows all its lines.
#include "viewer/commands/document_changes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"
#include "screen/text_helpers.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/filter_view.h"

namespace {

bool is_relative(const std::string& name) {
    return !name.empty() && name[0] != '/' && name[0] != '\\';
}

// The file a link names: beside the linking document first when the
// presentation looks there, then from the current directory.
std::optional<std::string> linked_file(const std::string& link) {
    if (presentation.links_beside_document && is_relative(link) &&
        !view.document_directory.empty()) {
        const std::string beside = view.document_directory + link;
        if (file_exists(beside.c_str())) return beside;
    }
    if (file_exists(link.c_str())) return link;
    return std::nullopt;
}

// The line with that number (of the document's lines, from 1) current on
// the row, as near as the lines go.
void show_line_on_row(uint64_t number, int row) {
    if (document.line_total == 0) return;
    number = std::min(number, document.line_total);
    const auto above = static_cast<uint64_t>(row - kFirstTextRow);
    const uint64_t top = number > above ? number - above : 1;
    view.cur_line = line_by_number(number);
    view.top_line = line_by_number(top);
    view.cursor_row = kFirstTextRow + static_cast<int>(number - top);
}

// The line's number of the document's lines, from 1; 1 for none.
uint64_t number_in_document(Line line) {
    return line ? line_no(line) - document.first_line_no + 1 : 1;
}

}  // namespace

void start_document() {
    sort_topics();
    view.link_pending = false;
    view.match_mark.reset();
    head_window_with(document.first_line);
}

void close_document() {
    document.line_counter = 0;
    document.line_total = 0;
    free_document();
    view.top_line = Line{};
    view.cur_line = Line{};
    view.bottom_line = Line{};
    view.match_mark.reset();
    view.shown_lines = ShownLines{};
}

bool follow_chosen_topic() {
    if (!view.link_pending) {
        view.top_line = view.cur_line;
        view.cursor_row = kFirstTextRow;
        return false;
    }
    const std::optional<std::string> linked = linked_file(view.link_name);
    if (!linked) {
        view.link_pending = false;
        return false;
    }
    view.view_file = *linked;
    close_document();
    return true;
}

bool reload_document() {
    const std::string name = document.reload_name;
    if (name.empty()) return false;
    // A file gone since, or no file now (a FIFO, whose open would wait for a
    // writer), is no reason to end: the document stays as it is.
    if (!names_regular_file(name.c_str())) return false;
    DosFile* still_there = dos_fopen_text(name.c_str());
    if (!still_there) return false;
    dos_fclose(still_there);
    const uint64_t current = number_in_document(view.cur_line);
    const int row = view.cursor_row;
    const uint64_t top = number_in_document(view.top_line);
    const uint64_t top_column = window_top_column();
    const ShownLines filter = std::exchange(view.shown_lines, ShownLines{});
    close_document();
    view.view_file = name;
    load_file(view.view_file);
    start_document();
    view.tag_mode = false;
    show_line_on_row(current, row);
    // Wrapped, the rows above the current line are not one a line.
    if (document.line_total != 0)
        start_window_at_column(line_by_number(std::min(top, document.line_total)), top_column);
    filter_again(filter);
    return true;
}
