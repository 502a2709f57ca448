// A place is kept as line numbers, which the document has again when it is
// read again, and in wrap mode the display column the window starts at; a
// document that has grown shorter meanwhile puts the window on its last
// line.
#include "viewer/commands/document_switch.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/pc/platform.h"
#include "viewer/commands/document_changes.h"
#include "viewer/document/document_list.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/line_rows.h"
#include "viewer/screens/message_line.h"
#include "viewer/screens/view_state.h"

namespace {

void take_up_place(const DocumentPlace& place) {
    if (!document.first_line) return;
    const uint64_t last = line_no(document.last_line);
    const uint64_t current = std::min(place.current_line_no, last);
    const uint64_t top = std::min(place.top_line_no, current);
    const uint64_t rows_below = current - top;
    view.cur_line = line_by_number(current);
    view.top_line =
        line_by_number(rows_below < static_cast<uint64_t>(text_row_count()) ? top : current);
    view.cursor_row = kFirstTextRow + static_cast<int>(current - line_no(view.top_line));
    // Wrapped, the rows above the current line are not one a line.
    start_window_at_column(line_by_number(top), place.top_column);
}

void keep_document_place() {
    if (view.top_line && view.cur_line)
        keep_listed_document_place(
            {line_no(view.top_line), line_no(view.cur_line), window_top_column()});
}

}  // namespace

bool switch_document(int step) {
    std::string skipped;
    const auto count = static_cast<long>(listed_documents());
    for (long at = static_cast<long>(listed_document_index()) + step; at >= 0 && at < count;
         at += step) {
        const std::string& name = listed_document_name(static_cast<size_t>(at));
        if (const int error = dos_open_error(name.c_str()); error != 0) {
            skipped = "cannot open " + name + ": " + std::strerror(error);
            continue;
        }
        keep_document_place();
        view_listed_document(static_cast<size_t>(at));
        view.view_file = name;
        close_document();
        if (!skipped.empty()) show_message(skipped);
        return true;
    }
    show_message(!skipped.empty() ? skipped : step > 0 ? "No next file" : "No previous file");
    return false;
}

std::optional<StartCommand> arrive_at_document() {
    if (const std::optional<DocumentPlace> place = listed_document_place()) {
        take_up_place(*place);
        return std::nullopt;
    }
    // The first document is the list's first; one opened later comes after it.
    const bool first_document = listed_document_index() == 0;
    const std::string_view command = first_document && !presentation.first_file_command.empty()
                                         ? presentation.first_file_command
                                         : presentation.every_file_command;
    return start_command_of(command);
}
