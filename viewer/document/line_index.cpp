// The count: a piece scan of the text, and helper threads that scan it as
// background work (background_work.h), or none for a small text, whose
// pieces the main thread scans itself as it takes them. The main thread
// takes the pieces in file order, with their notes, as if one scan had read
// them all; the helpers touch nothing but the scan, and tell of each piece
// through the input event.
#include "viewer/document/line_index.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <vector>

#include "platform/pc/platform.h"
#include "platform/system/background_work.h"
#include "viewer/document/document_input.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_store.h"
#include "viewer/document/parallel_work.h"
#include "viewer/document/piece_scan.h"
#include "viewer/document/scanned_lines.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"

namespace {

using Clock = std::chrono::steady_clock;

// A thread is worth its start for a MiB of text.
constexpr uint64_t kBytesPerThread = uint64_t{1} << 20;
// A text under this is counted at once, on the main thread.
constexpr uint64_t kCountedBesideFrom = uint64_t{4} << 20;
// Pieces scanned ahead of the main thread, for each helper.
constexpr size_t kPiecesAheadPerThread = 2;
// From this many helpers on, what the count waits for is the main thread's
// taking of the lines, not their scan, so that the helpers fault in the
// table's memory for it (below that, the main thread's faults are made
// while the helpers, the slower side, scan).
constexpr int kRoomAheadFromThreads = 8;
// Taken at one input event at most, so that keys wait no longer than that.
constexpr auto kMostTimeAtOnce = std::chrono::milliseconds(20);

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

// The table's memory for the lines still to come, opened ahead of them and
// faulted in by the helpers a piece's share at a time as they claim it, so
// that the main thread, which writes the lines in, never waits for the
// system to find pages (on a machine that hands free memory back to its
// host, that waiting was most of a big file's count).
struct RoomAhead {
    std::vector<std::span<char>> spans;
    uint64_t from = 0;  // the text's offsets that the spans stand for
    uint64_t size = 0;
};

void fault_in_share(const RoomAhead& room, uint64_t begin, uint64_t end) {
    const auto whole = static_cast<double>(room.size - room.from);
    for (const std::span<char>& span : room.spans) {
        const auto at = [&](uint64_t offset) {
            const auto share = static_cast<double>(offset - room.from) / whole;
            return static_cast<size_t>(static_cast<double>(span.size()) * share);
        };
        far_memory_fault_in(span.data() + at(begin), at(end) - at(begin));
    }
}

struct Count {
    const char* text;
    uint64_t from;
    uint64_t size;
    // The first topic of the first piece is in the table already (a last
    // line read again as the file grew).
    bool drop_first_topic;
    std::unique_ptr<PieceScan> scan;
    BackgroundWork* helpers = nullptr;
    RoomAhead room;
};

std::unique_ptr<Count> count;
bool taking_held = false;

// The count of text[from, size), for `threads` helpers; beside the program,
// they tell of each piece through the input event.
void start_count(const char* text, uint64_t from, uint64_t size, std::span<const uint64_t> edges,
                 int threads, bool beside, bool drop_first_topic) {
    count.reset(new Count{text, from, size, drop_first_topic, nullptr, nullptr, {}});
    const size_t ahead = kPiecesAheadPerThread * static_cast<size_t>(std::max(threads, 1));
    std::function<void()> ready;
    if (beside) ready = [] { host_event_post(HostEvent::input); };
    count->scan = std::make_unique<PieceScan>(text, from, size, edges, scan_rules(),
                                              document.line_total, ahead, std::move(ready));
}

// As much room as the lines counted so far say the rest will take.
void open_room_ahead() {
    const uint64_t from = count->scan->unclaimed_from();
    if (from == count->from || from >= count->size) return;
    const double more = static_cast<double>(document.line_total) *
                        static_cast<double>(count->size - from) /
                        static_cast<double>(from - count->from);
    count->room = {open_line_room_ahead(static_cast<uint64_t>(more)), from, count->size};
    count->scan->tell_claims(
        [room = &count->room](uint64_t begin, uint64_t end) { fault_in_share(*room, begin, end); });
}

// The count's helpers, `threads` of them (none: the main thread scans the
// pieces as it takes them).
void start_helpers(int threads, bool beside) {
    if (threads == 0) return;
    if (beside && threads >= kRoomAheadFromThreads) open_room_ahead();
    PieceScan* scan = count->scan.get();
    count->helpers = start_background_work(
        threads,
        [scan] {
            while (scan->scan_one()) {
            }
        },
        // A helper that fails stops the scan too: the main thread is told.
        [scan, beside] {
            scan->stop();
            if (beside) host_event_post(HostEvent::input);
        });
}

// The count's helpers joined; what one of them threw, or null.
std::exception_ptr drop_count() {
    std::exception_ptr thrown = stop_background_work(count->helpers);
    if (!count->room.spans.empty()) drop_line_room_ahead();
    count.reset();
    return thrown;
}

// The count is over: what a helper threw (std::bad_alloc) is thrown again
// here, once the lines counted before it are the document's.
void end_count() {
    if (const std::exception_ptr thrown = drop_count()) std::rethrow_exception(thrown);
}

// The count ends with its last piece, or one that a Ctrl-Z ended: the
// document's end is noted.
void take_piece(std::unique_ptr<ScannedRange> range) {
    if (count->drop_first_topic && !range->notes.empty() &&
        range->notes.front().kind == ScanNote::Kind::topic) {
        range->notes.erase(range->notes.begin());
    }
    count->drop_first_topic = false;
    take_scanned_lines(*range);
    const bool ended = range->scan.why == ScanStop::text_end;
    if (!ended && !count->scan->all_taken()) {
        count->scan->give_back(std::move(range));
        return;
    }
    note_end(count->text, count->from, count->size, ended);
    end_count();
}

// The next piece, scanned here first when no helper scans; false when the
// count has ended.
bool take_next_piece() {
    if (!count) return false;
    if (!count->helpers && !count->scan->scan_one()) {
        end_count();
        return false;
    }
    std::unique_ptr<ScannedRange> range = count->scan->take_next();
    if (!range) {
        end_count();
        return false;
    }
    take_piece(std::move(range));
    return true;
}

}  // namespace

int index_threads(uint64_t size) {
    const uint64_t worth = std::max<uint64_t>(1, size / kBytesPerThread);
    return static_cast<int>(std::min<uint64_t>(processors_to_use(), worth));
}

void index_mapped_text(const char* text, uint64_t size) {
    mapped_end = TextEnd{};
    const bool beside = presentation.counts_beside && size >= kCountedBesideFrom;
    const int threads = size >= kCountedBesideFrom ? index_threads(size) : 0;
    start_count(text, 0, size, piece_edges(0, size), threads, beside, false);
    if (beside) {
        // The first screen's lines are scanned here before any helper
        // starts, so that they come as soon on any number of processors.
        const auto first_screen = static_cast<uint64_t>(text_row_count());
        while (document.line_total < first_screen && take_next_piece()) {
        }
        if (!count) return;
    }
    start_helpers(threads, beside);
    if (!beside || !count->helpers) finish_counting();
}

void index_grown_mapped_text(const char* text, uint64_t old_size, uint64_t size) {
    if (count || mapped_end.ended || size <= old_size) return;
    // A file cut short since has lost the line to read on from.
    mapped_end.read_on_from = std::min(mapped_end.read_on_from, old_size);
    const uint64_t read_on = mapped_end.read_on_from;
    // What the last line without LF made before: a line, a topic or nothing.
    ScannedRange before;
    scan_range(text, read_on, old_size, true, scan_rules(), before);
    if (before.lines.size() == 1) forget_last_line();
    uncount_scanned_encoding(before.scan);
    const bool topic = !before.notes.empty() && before.notes.front().kind == ScanNote::Kind::topic;
    const int threads = index_threads(size - read_on);
    start_count(text, read_on, size, piece_edges(read_on, size), threads, false, topic);
    start_helpers(threads, false);
    finish_counting();
}

bool index_in_chunks(const char* text, uint64_t size, std::span<const uint64_t> edges) {
    mapped_end = TextEnd{};
    const int threads = static_cast<int>(edges.size()) + 1;
    start_count(text, 0, size, edges, threads, false, false);
    start_helpers(threads, false);
    finish_counting();
    return mapped_end.ended;
}

bool lines_being_counted() {
    return count != nullptr;
}

void take_counted_lines() {
    if (!count || taking_held) return;
    const auto until = Clock::now() + kMostTimeAtOnce;
    while (count) {
        if (Clock::now() >= until) {
            // What waits is taken at the next event.
            host_event_post(HostEvent::input);
            return;
        }
        std::unique_ptr<ScannedRange> range = count->scan->take_ready();
        if (!range) {
            if (count->scan->stopped()) end_count();
            return;
        }
        take_piece(std::move(range));
    }
}

bool counted_lines_waiting() {
    return count && !taking_held && count->scan->next_ready();
}

void finish_counting() {
    while (take_next_piece()) {
    }
}

void stop_counting() {
    if (count) drop_count();
}

void hold_counted_lines(bool held) {
    taking_held = held;
}
