// Indexing a mapped text on several threads. The text is cut into chunks
// at line starts; each thread first counts its chunk's records (LFs, less
// those before a caret in the PC's text mode), which places every chunk's records in the array,
// then scans its chunk into its place; the main thread takes the chunks in
// file order, with their notes, as if one scan had read them all. A count
// can be too high (a caret line after a CR, a last line of CRs only, lines
// after a Ctrl-Z); a chunk of fewer records than counted moves the records
// of the chunks after it up, which only such a file pays for.
#include "viewer/document/line_index.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "platform/pc/platform.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_scanner.h"
#include "viewer/document/parallel_work.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/presentation.h"

namespace {

// A thread is worth its start for a MiB of text.
constexpr uint64_t kBytesPerThread = uint64_t{1} << 20;
// Records asked for at once by a scan on one thread.
constexpr uint64_t kRecordsAtOnce = uint64_t{1} << 18;

struct Chunk {
    const char* begin;
    const char* end;
    uint64_t records = 0;  // as counted
    uint64_t first = 0;    // where its records start in the room
    ScanResult scan;
    std::vector<ScanNote> notes;
};

// Where a grown text is read on from: the start of its last line when that
// has no LF (read again with what follows it), else its end; nowhere when a
// Ctrl-Z ended the document.
struct TextEnd {
    uint64_t read_on_from = 0;
    bool ended = false;
};
TextEnd mapped_end;

void note_end(const char* text, uint64_t scanned_from, uint64_t size, bool ended) {
    mapped_end.ended = ended;
    if (const void* lf = memrchr(text + scanned_from, '\n', size - scanned_from))
        mapped_end.read_on_from = static_cast<uint64_t>(static_cast<const char*>(lf) - text) + 1;
}

// True when a Ctrl-Z ended the document. The first topic note is dropped
// when told so (the topic is in the table already).
bool index_in_one_pass(const char* begin, const char* end, bool drop_first_topic = false) {
    std::vector<ScanNote> notes;
    for (const char* at = begin;;) {
        uint64_t granted = 0;
        LineRec* room = record_room(kRecordsAtOnce, granted);
        const ScanResult scan = scan_text(at, end, true, scan_rules(), room, granted, notes);
        if (drop_first_topic && !notes.empty() && notes.front().kind == ScanNote::Kind::topic)
            notes.erase(notes.begin());
        drop_first_topic = false;
        take_scanned_lines(scan, notes);
        notes.clear();
        if (scan.why != ScanStop::no_room) return scan.why == ScanStop::text_end;
        if (granted == 0) end_for_lack_of_memory();
        at = scan.stop;
    }
}

// Chunks from each edge on to the next line's start, found from the last
// chunk back, so that no search runs past the chunk after.
std::vector<Chunk> chunks_at_line_starts(const char* text, uint64_t size,
                                         std::span<const uint64_t> edges) {
    std::vector<Chunk> chunks(edges.size() + 1);
    const char* next_start = text + size;
    for (size_t k = chunks.size(); k-- > 0;) {
        chunks[k].end = next_start;
        const uint64_t edge = k == 0 ? 0 : std::min(edges[k - 1], size);
        if (edge == 0) {
            next_start = text;
        } else if (text + edge - 1 < next_start) {
            const char* from = text + edge - 1;
            const void* lf = std::memchr(from, '\n', static_cast<size_t>(next_start - from));
            if (lf) next_start = static_cast<const char*>(lf) + 1;
        }
        chunks[k].begin = next_start;
    }
    return chunks;
}

void take_chunk(Chunk& chunk, LineRec* room) {
    uint64_t granted = 0;
    LineRec* place = record_room(0, granted);
    if (place != room + chunk.first)
        std::memmove(place, room + chunk.first, chunk.scan.records * sizeof(LineRec));
    take_scanned_lines(chunk.scan, chunk.notes);
}

}  // namespace

int index_threads(uint64_t size) {
    const uint64_t worth = std::max<uint64_t>(1, size / kBytesPerThread);
    return static_cast<int>(std::min<uint64_t>(processors_to_use(), worth));
}

void index_mapped_text(const char* text, uint64_t size, int threads) {
    mapped_end = TextEnd{};
    bool ended = false;
    if (threads <= 1) {
        ended = index_in_one_pass(text, text + size);
    } else {
        std::vector<uint64_t> edges;
        for (int k = 1; k < threads; ++k)
            edges.push_back(size * static_cast<uint64_t>(k) / static_cast<uint64_t>(threads));
        ended = index_in_chunks(text, size, edges);
    }
    note_end(text, 0, size, ended);
}

void index_grown_mapped_text(const char* text, uint64_t old_size, uint64_t size) {
    if (mapped_end.ended || size <= old_size) return;
    // A file cut short since has lost the line to read on from.
    mapped_end.read_on_from = std::min(mapped_end.read_on_from, old_size);
    const char* read_on = text + mapped_end.read_on_from;
    // What the last line without LF made before: a line, a topic or nothing.
    LineRec made;
    std::vector<ScanNote> notes;
    const ScanResult before =
        scan_text(read_on, text + old_size, true, scan_rules(), &made, 1, notes);
    if (before.records == 1) forget_last_line();
    uncount_scanned_encoding(before);
    const bool topic = !notes.empty() && notes.front().kind == ScanNote::Kind::topic;
    const bool ended = index_in_one_pass(read_on, text + size, topic);
    note_end(text, mapped_end.read_on_from, size, ended);
}

bool index_in_chunks(const char* text, uint64_t size, std::span<const uint64_t> edges) {
    std::vector<Chunk> chunks = chunks_at_line_starts(text, size, edges);
    const int parts = static_cast<int>(chunks.size());
    const ScanRules rules = scan_rules();
    run_in_parallel(parts, [&](int k) {
        chunks[k].records = count_records(chunks[k].begin, chunks[k].end, rules.mode);
    });
    uint64_t total = 0;
    for (Chunk& chunk : chunks) {
        chunk.first = total;
        total += chunk.records;
    }
    uint64_t granted = 0;
    LineRec* room = record_room(total, granted);
    if (granted < total) {
        // Too little memory for all at once: one pass stores what fits.
        release_unused_room();
        return index_in_one_pass(text, text + size);
    }
    run_in_parallel(parts, [&](int k) {
        Chunk& chunk = chunks[k];
        chunk.scan = scan_text(chunk.begin, chunk.end, chunk.end == text + size, rules,
                               room + chunk.first, chunk.records, chunk.notes);
    });
    for (Chunk& chunk : chunks) {
        assert(chunk.scan.why != ScanStop::no_room);
        take_chunk(chunk, room);
        if (chunk.scan.why == ScanStop::text_end) return true;
    }
    return false;
}
