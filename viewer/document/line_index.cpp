// Indexing a mapped text in pieces (piece_scan.h), scanned by helper
// threads for a big text, or one by one on the main thread for a small
// one; the main thread takes them in file order, with their notes, as if
// one scan had read them all.
#include "viewer/document/line_index.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/pc/platform.h"
#include "platform/system/helper_thread.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_store.h"
#include "viewer/document/parallel_work.h"
#include "viewer/document/piece_scan.h"
#include "viewer/document/scanned_lines.h"
#include "viewer/document/text_encoding.h"
#include "viewer/presentation/presentation.h"

namespace {

// A thread is worth its start for a MiB of text.
constexpr uint64_t kBytesPerThread = uint64_t{1} << 20;
// Pieces scanned ahead of the main thread, for each helper.
constexpr size_t kPiecesAheadPerThread = 4;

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

class PieceHelpers;
// The helpers of the scan under way, for an ending that must stop them first.
PieceHelpers* helpers_under_way;

// Helper threads scanning pieces, joined however the taking ends. What one
// throws (std::bad_alloc) stops the scan and is thrown again on the main
// thread once the taking is done.
class PieceHelpers {
  public:
    PieceHelpers(PieceScan& scan, int threads) : scan_(scan) {
        helpers_under_way = this;
        for (int k = 0; k < threads; ++k) {
            try {
                threads_.push_back(start_helper_thread([this] { scan_pieces(); }));
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    ~PieceHelpers() {
        stop();
        helpers_under_way = nullptr;
    }
    PieceHelpers(const PieceHelpers&) = delete;
    PieceHelpers& operator=(const PieceHelpers&) = delete;

    bool any() const { return !threads_.empty(); }
    void stop() {
        scan_.stop();
        for (std::thread& thread : threads_)
            thread.join();
        threads_.clear();
    }
    // Joins them, and throws what one of them threw.
    void finish() {
        stop();
        if (thrown_) std::rethrow_exception(thrown_);
    }

  private:
    void scan_pieces() {
        try {
            while (scan_.scan_one()) {
            }
        } catch (...) {
            std::lock_guard<std::mutex> held(thrown_lock_);
            if (!thrown_) thrown_ = std::current_exception();
            scan_.stop();
        }
    }

    PieceScan& scan_;
    std::vector<std::thread> threads_;
    std::mutex thrown_lock_;
    std::exception_ptr thrown_;
};

// The pieces taken into the document in file order, each scanned here
// first when no helper scans them. True when a Ctrl-Z ended the document.
// The first topic note is dropped when told so (the topic is in the table
// already).
bool take_pieces(PieceScan& scan, bool scan_here, bool drop_first_topic) {
    for (;;) {
        if (scan_here && !scan.scan_one()) return false;
        std::unique_ptr<ScannedRange> range = scan.take_next();
        if (!range) return false;
        if (drop_first_topic && !range->notes.empty() &&
            range->notes.front().kind == ScanNote::Kind::topic) {
            range->notes.erase(range->notes.begin());
        }
        drop_first_topic = false;
        take_scanned_lines(*range);
        if (range->scan.why == ScanStop::text_end) return true;
        scan.give_back(std::move(range));
    }
}

bool index_range(const char* text, uint64_t from, uint64_t size, std::span<const uint64_t> edges,
                 int threads, bool drop_first_topic = false) {
    const size_t ahead = kPiecesAheadPerThread * static_cast<size_t>(std::max(threads, 1));
    PieceScan scan(text, from, size, edges, scan_rules(), document.line_total, ahead);
    if (threads > 1) {
        PieceHelpers helpers(scan, threads);
        if (helpers.any()) {
            const bool ended = take_pieces(scan, false, drop_first_topic);
            helpers.finish();
            return ended;
        }
    }
    return take_pieces(scan, true, drop_first_topic);
}

}  // namespace

int index_threads(uint64_t size) {
    const uint64_t worth = std::max<uint64_t>(1, size / kBytesPerThread);
    return static_cast<int>(std::min<uint64_t>(processors_to_use(), worth));
}

void index_mapped_text(const char* text, uint64_t size, int threads) {
    mapped_end = TextEnd{};
    const bool ended = index_range(text, 0, size, piece_edges(0, size), threads);
    note_end(text, 0, size, ended);
}

void index_grown_mapped_text(const char* text, uint64_t old_size, uint64_t size) {
    if (mapped_end.ended || size <= old_size) return;
    // A file cut short since has lost the line to read on from.
    mapped_end.read_on_from = std::min(mapped_end.read_on_from, old_size);
    const uint64_t read_on = mapped_end.read_on_from;
    // What the last line without LF made before: a line, a topic or nothing.
    ScannedRange before;
    scan_range(text, read_on, old_size, true, scan_rules(), before);
    if (before.lines.size() == 1) forget_last_line();
    uncount_scanned_encoding(before.scan);
    const bool topic = !before.notes.empty() && before.notes.front().kind == ScanNote::Kind::topic;
    const bool ended = index_range(text, read_on, size, piece_edges(read_on, size),
                                   index_threads(size - read_on), topic);
    note_end(text, read_on, size, ended);
}

bool index_in_chunks(const char* text, uint64_t size, std::span<const uint64_t> edges) {
    return index_range(text, 0, size, edges, static_cast<int>(edges.size()) + 1);
}

void stop_indexing() {
    if (helpers_under_way) helpers_under_way->stop();
}
