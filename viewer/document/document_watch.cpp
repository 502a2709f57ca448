// The look at the document's file is two system calls (the open file's
// state and its name's), cheap enough for every key.
#include "viewer/document/document_watch.h"

#include <algorithm>
#include <string>

#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"
#include "viewer/commands/command_loop.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_store.h"
#include "viewer/document/stream_document.h"
#include "viewer/presentation/layout.h"
#include "viewer/screens/view_state.h"

namespace {

// How often a followed file is looked at.
constexpr int kFollowLookMs = 200;

constexpr char kFileChangedNotice[] = "FILE CHANGED";
constexpr char kFollowingNotice[] = "FOLLOWING";
constexpr char kMemoryFullNotice[] = "MEMORY FULL";

bool following_end;

}  // namespace

FileNews look_at_document_file() {
    MappedFile* mapping = kept_mapping();
    if (!mapping) return FileNews::none;
    const uint64_t size_before = mapping_size(mapping);
    const FileChange change = mapping_refresh(mapping);
    if (change == FileChange::none) return FileNews::none;
    if (change == FileChange::grown && following_end) {
        index_grown_mapped_text(mapping_bytes(mapping), size_before, mapping_size(mapping));
        return FileNews::none;
    }
    const bool told = file_changed_since_load();
    note_file_changed();
    if (change == FileChange::cut_short) {
        cut_mapped_lines_at(mapping_size(mapping));
        return FileNews::lines_lost;
    }
    return told ? FileNews::none : FileNews::changed;
}

bool document_can_be_read_again() {
    return !document_name_to_reload().empty();
}

bool reload_document() {
    const std::string name = document_name_to_reload();
    if (name.empty()) return false;
    // A file gone since, or no file now (a FIFO, whose open would wait for a
    // writer), is no reason to end: the document stays as it is.
    if (!names_regular_file(name.c_str())) return false;
    DosFile* still_there = dos_fopen_text(name.c_str());
    if (!still_there) return false;
    dos_fclose(still_there);
    const uint32_t current = cur_line ? line_no(cur_line) - first_line_no + 1 : 1;
    const int row = cursor_row;
    line_counter = 0;
    line_total = 0;
    free_document();
    view_file = name;
    load_file(view_file);
    start_document();
    tag_mode = false;
    if (line_total == 0) return true;
    const uint32_t number = std::min(current, line_total);
    const uint32_t top = number > static_cast<uint32_t>(row - kFirstTextRow)
                             ? number - static_cast<uint32_t>(row - kFirstTextRow)
                             : 1;
    cur_line = line_by_number(number);
    top_line = line_by_number(top);
    cursor_row = kFirstTextRow + static_cast<int>(number - top);
    return true;
}

bool following() {
    return following_end;
}

void start_following() {
    following_end = true;
    host_timer_set(kFollowLookMs);
    show_the_end();
}

void stop_following() {
    following_end = false;
    host_timer_set(-1);
}

void keep_following() {
    if (following_end) host_timer_set(kFollowLookMs);
}

void show_the_end() {
    if (!last_line) return;
    cur_line = last_line;
    top_line = last_line;
    cursor_row = kFirstTextRow;
    for (; cursor_row < last_text_row() && prev_line(top_line); ++cursor_row)
        top_line = prev_line(top_line);
}

const char* document_notice() {
    if (stream_stopped_for_memory()) return kMemoryFullNotice;
    // A change matters more than following: the lines may no longer be the file's.
    if (file_changed_since_load()) return kFileChangedNotice;
    return following_end ? kFollowingNotice : nullptr;
}
