// The document's lines: one far array of LineRec, reserved for 2^32 lines
// when the first load begins and grown as lines are stored, so that no
// record ever moves; the records 0 to line_total - 1 of it are the lines
// first_line to last_line. Scans write records past the last line first,
// into room counted against the far heap, and the main thread then takes
// them in: only then are they lines.
//
// Texts lie in the file's mapping or in far blocks the document keeps
// (the blocks a stream was copied into, and copies of lines without their
// CRs), all released with it.
#include "viewer/document/line_store.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/stream_document.h"
#include "viewer/document/text_encoding.h"
#include "viewer/document/topic_table.h"
#include "viewer/screens/view_state.h"

LineRec* first_line;
LineRec* last_line;
LineRec* cur_line;
uint32_t line_counter;
uint32_t line_total;
uint32_t first_line_no = 1;

namespace {

constexpr uint64_t kMostRecords = uint64_t{1} << 32;
// Address space for fewer records, when the system will not give that much.
constexpr uint64_t kFewestRecords = uint64_t{1} << 22;

FarArray* records;
uint64_t stored;   // records that are lines
uint64_t counted;  // records the budget holds: the lines, and room after them
std::vector<void*> text_blocks;
MappedFile* document_mapping;
bool file_changed;

LineRec* record_array() {
    return static_cast<LineRec*>(far_array_data(records));
}

uint64_t record_capacity() {
    return far_array_capacity(records) / sizeof(LineRec);
}

bool reserve_records() {
    for (uint64_t lines = kMostRecords; !records && lines >= kFewestRecords; lines /= 2)
        records = far_array_reserve(lines * sizeof(LineRec));
    return records != nullptr;
}

bool count_records_up_to(uint64_t total) {
    if (total > record_capacity() || !far_array_resize(records, total * sizeof(LineRec)))
        return false;
    counted = total;
    return true;
}

// The next `count` records become lines, counted first; ends the program
// (with the lines that fit stored) when the budget has no room for them.
void store_records(uint64_t count) {
    if (count == 0) return;
    if (stored + count > counted && !count_records_up_to(stored + count)) {
        uint64_t granted = 0;
        record_room(count, granted);
        store_records(granted);
        end_for_lack_of_memory();
    }
    if (!first_line) first_line = record_array();
    stored += count;
    last_line = first_line + (stored - 1);
    line_counter += static_cast<uint32_t>(count);
    line_total += static_cast<uint32_t>(count);
}

// A far block of `bytes` for a copy of a text, kept with the document;
// null when the heap has no room.
char* copy_block(size_t bytes) {
    auto* block = static_cast<char*>(far_malloc(bytes));
    if (block) keep_text_block(block);
    return block;
}

// The budget for a copy or a topic comes before the room for later lines.
char* copy_block_before_room(size_t bytes) {
    release_unused_room();
    return copy_block(bytes);
}

void copy_line_without_cr(LineRec& line) {
    const auto carriage_returns = std::count(line.text, line.text + line.length, '\r');
    char* copy = copy_block_before_room(line.length - static_cast<size_t>(carriage_returns));
    if (!copy) end_for_lack_of_memory();
    line.length = copy_without_cr(line.text, line.length, copy);
    line.text = copy;
    line.flags &= ~kLineHasInnerCr;
}

// The flagged lines among the records stored from `first` on (`lines` of
// them, which a plain text does not have).
void copy_lines_without_cr(uint64_t first, uint64_t lines) {
    for (uint64_t at = first; lines > 0 && at < stored; ++at) {
        LineRec& line = record_array()[at];
        if ((line.flags & kLineHasInnerCr) == 0) continue;
        copy_line_without_cr(line);
        --lines;
    }
}

void capture_topic(const ScanNote& note) {
    release_unused_room();
    std::string marker(note.text, note.text_end);
    std::erase(marker, '\r');
    add_topic(marker.data());
}

}  // namespace

LineRec* record_room(uint64_t wanted, uint64_t& granted) {
    if (!records && !reserve_records()) {
        granted = 0;
        return nullptr;
    }
    wanted = std::min(wanted, record_capacity() - stored);
    if (counted < stored + wanted && !count_records_up_to(stored + wanted)) {
        const uint64_t fits = far_coreleft() / sizeof(LineRec);
        count_records_up_to(stored + std::min(wanted, fits));
    }
    granted = std::min(wanted, counted - stored);
    return record_array() + stored;
}

void take_scanned_lines(const ScanResult& scan, const std::vector<ScanNote>& notes) {
    count_scanned_encoding(scan);
    const uint64_t first = stored;
    const uint64_t count = scan.records;
    uint64_t taken = 0;
    for (const ScanNote& note : notes) {
        store_records(note.record - taken);
        taken = note.record;
        switch (note.kind) {
            case ScanNote::Kind::topic:
                capture_topic(note);
                break;
            case ScanNote::Kind::too_long:
                copy_lines_without_cr(first, scan.inner_cr_lines);
                end_for_long_line();
        }
    }
    store_records(count - taken);
    copy_lines_without_cr(first, scan.inner_cr_lines);
}

void release_unused_room() {
    if (records && counted > stored) count_records_up_to(stored);
}

void keep_text_block(void* block) {
    text_blocks.push_back(block);
}

void keep_mapping(MappedFile* mapping) {
    document_mapping = mapping;
}

MappedFile* kept_mapping() {
    return document_mapping;
}

// From the last line back to the first that ends before the cut; copies
// keep the text they were made with.
void cut_mapped_lines_at(uint64_t size) {
    const char* start = mapping_bytes(document_mapping);
    const char* cut = start + size;
    const char* reach_end = start + mapping_reach(document_mapping);
    for (LineRec* line = last_line; line; line = prev_line(line)) {
        if (line->text < start || line->text >= reach_end) continue;
        if (line->text >= cut) {
            line->length = 0;
        } else {
            line->length = static_cast<uint32_t>(
                std::min<uint64_t>(line->length, static_cast<uint64_t>(cut - line->text)));
            return;
        }
    }
}

void forget_last_line() {
    if (stored == 0) return;
    --stored;
    --line_counter;
    --line_total;
    last_line = stored ? first_line + (stored - 1) : nullptr;
    if (stored == 0) first_line = nullptr;
}

void note_file_changed() {
    file_changed = true;
}

bool file_changed_since_load() {
    return file_changed;
}

bool append_line(const char* line) {
    const size_t length = std::strlen(line);
    uint64_t granted = 0;
    LineRec* record = record_room(1, granted);
    char* copy = granted == 1 ? copy_block(length) : nullptr;
    if (!copy) return false;
    std::memcpy(copy, line, length);
    *record = LineRec{copy, static_cast<uint32_t>(length), 0};
    if (!first_line) first_line_no = line_counter + 1;
    store_records(1);
    return true;
}

void free_document() {
    stop_stream_document();
    far_array_free(records);
    records = nullptr;
    stored = 0;
    counted = 0;
    for (void* block : text_blocks)
        far_free(block);
    text_blocks.clear();
    unmap_file(document_mapping);
    document_mapping = nullptr;
    file_changed = false;
    reset_document_encoding();
    free_topics();
    first_line = nullptr;
    last_line = nullptr;
    cur_line = nullptr;
    top_line = nullptr;
    bottom_line = nullptr;
}

void reset_line_store() {
    assert(!first_line && "the document is released before the viewer is reset");
    cur_line = nullptr;
    line_counter = 0;
    line_total = 0;
    first_line_no = 1;
}

LineRec* line_by_number(uint32_t number) {
    if (!first_line || number < first_line_no || number > line_no(last_line)) return nullptr;
    return first_line + (number - first_line_no);
}
