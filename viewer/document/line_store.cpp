// The document's lines are the line table's; beside it the store keeps the
// tags, the text a stream was copied into, the far blocks that copies lie
// in and the mapping, all released with the document.
#include "viewer/document/line_store.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "platform/pc/platform.h"
#include "platform/system/file_mapping.h"
#include "viewer/document/binary_look.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_tags.h"
#include "viewer/document/stream_document.h"
#include "viewer/document/stream_text.h"
#include "viewer/document/text_encoding.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/presentation.h"

Document document;

namespace {

// A stream's text may grow far: its first reservation is 64 GiB of address
// space, which costs nothing until it is used.
constexpr size_t kStreamTextReservation = size_t{1} << 36;
// The most of each of the table's buffers faulted in ahead of the lines:
// what the lines of a log of some 10 GiB take, and all that a file whose
// first lines mislead the guess can cost until its count ends.
constexpr uint64_t kMostRoomAheadBytes = uint64_t{128} << 20;

// What the document's lines are held in, released with it.
struct Holdings {
    LineTable table;
    LineTags tags;
    StreamText stream_text{kStreamTextReservation};
    std::vector<void*> text_blocks;
    MappedFile* mapping = nullptr;
    bool file_changed = false;
};

// Never destroyed: what it holds at exit is let go with the process's
// memory, which the platform hands to a keeper to drop after the process has
// ended (file_mapping.h); released here, a spill file of gigabytes would
// keep the shell waiting while its pages are dropped.
Holdings& held = *new Holdings;

void release_holdings() {
    held.table.release();
    held.tags.clear();
    held.stream_text.release();
    for (void* block : held.text_blocks)
        far_free(block);
    held.text_blocks = {};
    unmap_file(held.mapping);
    held.mapping = nullptr;
    held.file_changed = false;
}

// The document's counts and ends after the table gained or lost lines.
void count_lines_now() {
    const uint64_t lines = held.table.size();
    const uint64_t before = document.line_total;
    document.line_counter = document.line_counter + lines - before;
    document.line_total = lines;
    document.first_line = lines ? Line(0) : Line{};
    document.last_line = lines ? Line(lines - 1) : Line{};
}

// Lines [first, end) of the range become the document's last lines; ends
// the program (with the lines that fit stored) when the far heap has no
// room for them, or the presentation no number.
void store_lines(const ScannedLines& lines, size_t first, size_t end) {
    const uint64_t room = presentation.most_lines - held.table.size();
    const bool numbered = end - first <= room;
    const bool stored = held.table.append(lines, first, numbered ? end : first + room);
    count_lines_now();
    if (!stored || !numbered) end_for_lack_of_memory();
}

void copy_line_without_cr(uint64_t place) {
    const LineFacts line = held.table.facts(place);
    const auto carriage_returns = std::count(line.text, line.text + line.length, '\r');
    auto* copy =
        static_cast<char*>(far_malloc(line.length - static_cast<size_t>(carriage_returns)));
    if (!copy) end_for_lack_of_memory();
    keep_text_block(copy);
    if (!held.table.set_copy(place, copy, copy_without_cr(line.text, line.length, copy)))
        end_for_lack_of_memory();
}

// The lines of the range that keep a CR inside get their copies, as far as
// they are stored (its first line is the table's first_place).
void copy_lines_without_cr(const ScannedLines& lines, uint64_t first_place) {
    for (const OddLength& odd : lines.odd) {
        if (odd.without_cr && first_place + odd.line < held.table.size())
            copy_line_without_cr(first_place + odd.line);
    }
}

void capture_topic(const ScanNote& note) {
    std::string marker(note.text, note.text_end);
    std::erase(marker, '\r');
    add_topic(marker.data());
}

}  // namespace

LineFacts line_facts(Line line) {
    return held.table.facts(line.place());
}

bool is_tagged(Line line) {
    return held.tags.is_tagged(line.place());
}

void set_tagged(Line line, bool tagged) {
    held.tags.set(line.place(), tagged);
}

void untag_every_line() {
    held.tags.clear();
}

LineCursor::LineCursor(Line from) : cursor_(held.table, from.place()) {}

void set_document_text(const char* text) {
    held.table.set_text(text);
}

StreamText& stream_text() {
    return held.stream_text;
}

void take_scanned_lines(const ScannedRange& range) {
    count_scanned_encoding(range.scan);
    const ScannedLines& lines = range.lines;
    const uint64_t first_place = held.table.size();
    size_t taken = 0;
    for (const ScanNote& note : range.notes) {
        store_lines(lines, taken, note.record);
        taken = note.record;
        switch (note.kind) {
            case ScanNote::Kind::topic:
                capture_topic(note);
                break;
            case ScanNote::Kind::too_long:
                copy_lines_without_cr(lines, first_place);
                end_for_long_line();
        }
    }
    store_lines(lines, taken, lines.size());
    copy_lines_without_cr(lines, first_place);
}

void keep_text_block(void* block) {
    held.text_blocks.push_back(block);
}

void keep_mapping(MappedFile* mapping) {
    held.mapping = mapping;
    set_document_text(mapping_bytes(mapping));
}

MappedFile* kept_mapping() {
    return held.mapping;
}

void cut_mapped_lines_at(uint64_t size) {
    held.table.cut_at(size);
}

void forget_last_line() {
    held.table.pop_last();
    count_lines_now();
}

std::vector<std::span<char>> open_line_room_ahead(uint64_t more) {
    return held.table.open_room_ahead(more, std::min(far_free_bytes(), kMostRoomAheadBytes));
}

void drop_line_room_ahead() {
    held.table.drop_room_ahead();
}

void note_file_changed() {
    held.file_changed = true;
}

bool file_changed_since_load() {
    return held.file_changed;
}

void free_document() {
    stop_counting();
    stop_stream_document();
    release_holdings();
    reset_document_encoding();
    reset_binary_look();
    free_topics();
    document.first_line = Line{};
    document.last_line = Line{};
}

void reset_line_store() {
    assert(!document.first_line && "the document is released before the viewer is reset");
    document = Document{};
}

Line line_by_number(uint64_t number) {
    if (!document.first_line || number < document.first_line_no ||
        number > line_no(document.last_line))
        return Line{};
    return Line(number - document.first_line_no);
}
