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
#include "viewer/document/binary_look.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/stream_document.h"
#include "viewer/document/text_encoding.h"
#include "viewer/document/topic_table.h"

Document document;

namespace {

constexpr uint64_t kMostRecords = uint64_t{1} << 32;
// Address space for fewer records, when the system will not give that much.
constexpr uint64_t kFewestRecords = uint64_t{1} << 22;

// What the document's lines are held in, released with it.
struct Holdings {
    FarArray* records = nullptr;
    uint64_t stored = 0;   // records that are lines
    uint64_t counted = 0;  // records the budget holds: the lines, and room after them
    std::vector<void*> text_blocks;
    MappedFile* mapping = nullptr;
    bool file_changed = false;
};

Holdings held;

LineRec* record_array() {
    return static_cast<LineRec*>(far_array_data(held.records));
}

uint64_t record_capacity() {
    return far_array_capacity(held.records) / sizeof(LineRec);
}

bool reserve_records() {
    for (uint64_t lines = kMostRecords; !held.records && lines >= kFewestRecords; lines /= 2)
        held.records = far_array_reserve(lines * sizeof(LineRec));
    return held.records != nullptr;
}

bool count_records_up_to(uint64_t total) {
    if (total > record_capacity() || !far_array_resize(held.records, total * sizeof(LineRec)))
        return false;
    held.counted = total;
    return true;
}

// The next `count` records become lines, counted first; ends the program
// (with the lines that fit stored) when the budget has no room for them.
void store_records(uint64_t count) {
    if (count == 0) return;
    if (held.stored + count > held.counted && !count_records_up_to(held.stored + count)) {
        uint64_t granted = 0;
        record_room(count, granted);
        store_records(granted);
        end_for_lack_of_memory();
    }
    if (!document.first_line) document.first_line = record_array();
    held.stored += count;
    document.last_line = document.first_line + (held.stored - 1);
    document.line_counter += static_cast<uint32_t>(count);
    document.line_total += static_cast<uint32_t>(count);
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
    for (uint64_t at = first; lines > 0 && at < held.stored; ++at) {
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
    if (!held.records && !reserve_records()) {
        granted = 0;
        return nullptr;
    }
    wanted = std::min(wanted, record_capacity() - held.stored);
    if (held.counted < held.stored + wanted && !count_records_up_to(held.stored + wanted)) {
        const uint64_t fits = far_coreleft() / sizeof(LineRec);
        count_records_up_to(held.stored + std::min(wanted, fits));
    }
    granted = std::min(wanted, held.counted - held.stored);
    return record_array() + held.stored;
}

void take_scanned_lines(const ScanResult& scan, const std::vector<ScanNote>& notes) {
    count_scanned_encoding(scan);
    const uint64_t first = held.stored;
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
    if (held.records && held.counted > held.stored) count_records_up_to(held.stored);
}

void keep_text_block(void* block) {
    held.text_blocks.push_back(block);
}

void keep_mapping(MappedFile* mapping) {
    held.mapping = mapping;
}

MappedFile* kept_mapping() {
    return held.mapping;
}

// From the last line back to the first that ends before the cut; copies
// keep the text they were made with.
void cut_mapped_lines_at(uint64_t size) {
    const char* start = mapping_bytes(held.mapping);
    const char* cut = start + size;
    const char* reach_end = start + mapping_reach(held.mapping);
    for (LineRec* line = document.last_line; line; line = prev_line(line)) {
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
    if (held.stored == 0) return;
    --held.stored;
    --document.line_counter;
    --document.line_total;
    document.last_line = held.stored ? document.first_line + (held.stored - 1) : nullptr;
    if (held.stored == 0) document.first_line = nullptr;
}

void note_file_changed() {
    held.file_changed = true;
}

bool file_changed_since_load() {
    return held.file_changed;
}

bool append_line(const char* line) {
    const size_t length = std::strlen(line);
    uint64_t granted = 0;
    LineRec* record = record_room(1, granted);
    char* copy = granted == 1 ? copy_block(length) : nullptr;
    if (!copy) return false;
    std::memcpy(copy, line, length);
    *record = LineRec{copy, static_cast<uint32_t>(length), 0};
    if (!document.first_line) document.first_line_no = document.line_counter + 1;
    store_records(1);
    return true;
}

void free_document() {
    stop_stream_document();
    far_array_free(held.records);
    for (void* block : held.text_blocks)
        far_free(block);
    unmap_file(held.mapping);
    held = Holdings{};
    reset_document_encoding();
    reset_binary_look();
    free_topics();
    document.first_line = nullptr;
    document.last_line = nullptr;
}

void reset_line_store() {
    assert(!document.first_line && "the document is released before the viewer is reset");
    document = Document{};
}

LineRec* line_by_number(uint32_t number) {
    if (!document.first_line || number < document.first_line_no ||
        number > line_no(document.last_line))
        return nullptr;
    return document.first_line + (number - document.first_line_no);
}
