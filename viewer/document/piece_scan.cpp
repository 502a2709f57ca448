/*
 * Cuts a text into growing pieces and moves each through claim, scan, group and take, with one
 * mutex over the shared counters. These keep the order taken_ <= grouped_ <= counted_ <= claimed_,
 * so counting, grouping and taking advance in file order whatever order the scans finish in.
 * Scanning and grouping run with the mutex released, and ranges handed back are reused by later
 * claims.
 */
#include "viewer/document/piece_scan.h"

#include <algorithm>
#include <cstring>

namespace {

// The first piece is small, so that the first lines come soon; each after
// it twice as large, up to the largest, which is small enough that the
// threads end together.
constexpr uint64_t kFirstPieceBytes = uint64_t{64} << 10;
constexpr uint64_t kLargestPieceBytes = uint64_t{16} << 20;

}  // namespace

std::vector<uint64_t> piece_edges(uint64_t from, uint64_t size) {
    std::vector<uint64_t> edges;
    uint64_t piece = kFirstPieceBytes;
    // From 0 with a size of 300 KiB, the edges are 64 and 192 KiB: the next, 448, is past the end,
    // so the last piece takes the rest. A text of 64 KiB or less gets no edge and is one piece.
    for (uint64_t edge = from + piece; edge < size; edge += piece) {
        edges.push_back(edge);
        piece = std::min(2 * piece, kLargestPieceBytes);
    }
    return edges;
}

PieceScan::PieceScan(const char* text, uint64_t from, uint64_t size,
                     std::span<const uint64_t> edges, const ScanRules& rules, uint64_t lines_before,
                     size_t most_ahead, std::function<void()> ready)
    : text_(text),
      size_(size),
      edges_(edges.begin(), edges.end()),
      rules_(rules),
      most_ahead_(most_ahead),
      ready_told_(std::move(ready)),
      pieces_(edges.size() + 1),
      lines_before_(edges.size() + 2, 0),
      next_begin_(from) {
    // There is one piece more than edges, and one slot more than pieces here, so that counting the
    // last piece has a place to write its total.
    lines_before_[0] = lines_before;
}

uint64_t PieceScan::unclaimed_from() {
    std::lock_guard<std::mutex> lock(mutex_);
    return next_begin_;
}

void PieceScan::tell_claims(std::function<void(uint64_t begin, uint64_t end)> claimed) {
    claim_told_ = std::move(claimed);
}

bool PieceScan::scan_one() {
    size_t piece = 0;
    uint64_t begin = 0;
    uint64_t end = 0;
    std::unique_ptr<ScannedRange> range;
    if (!claim(piece, begin, end, range)) return false;
    if (claim_told_) claim_told_(begin, end);
    scan_range(text_, begin, end, end == size_, rules_, *range);
    std::unique_lock<std::mutex> lock(mutex_);
    pieces_[piece].range = std::move(range);
    pieces_[piece].state = State::scanned;
    // Counting stops at the first piece still unscanned. If piece 2 is done before piece 1, it
    // waits here uncounted, and the thread that finishes piece 1 counts both.
    for (; counted_ < pieces_.size() && pieces_[counted_].state != State::unscanned; ++counted_) {
        lines_before_[counted_ + 1] =
            lines_before_[counted_] + pieces_[counted_].range->lines.size();
    }
    group_what_can_be(lock);
    return !stopped_;
}

std::unique_ptr<ScannedRange> PieceScan::take_next() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (taken_ == pieces_.size()) return nullptr;
    // A stop ends the wait, but a piece that is ready by then is still handed out.
    ready_.wait(lock, [&] { return stopped_ || pieces_[taken_].state == State::ready; });
    return taken_piece();
}

std::unique_ptr<ScannedRange> PieceScan::take_ready() {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_piece();
}

bool PieceScan::all_taken() {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_ == pieces_.size();
}

bool PieceScan::next_ready() {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_ < pieces_.size() && pieces_[taken_].state == State::ready;
}

// The next piece when it is ready (the lock held).
std::unique_ptr<ScannedRange> PieceScan::taken_piece() {
    if (taken_ == pieces_.size() || pieces_[taken_].state != State::ready) return nullptr;
    ++taken_;
    // One piece taken lets one more be claimed, so one waiting thread is enough.
    room_.notify_one();
    return std::move(pieces_[taken_ - 1].range);
}

void PieceScan::give_back(std::unique_ptr<ScannedRange> range) {
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(range));
}

bool PieceScan::stopped() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopped_;
}

void PieceScan::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    ready_.notify_all();
    room_.notify_all();
}

bool PieceScan::claim(size_t& piece, uint64_t& begin, uint64_t& end,
                      std::unique_ptr<ScannedRange>& range) {
    std::unique_lock<std::mutex> lock(mutex_);
    // With most_ahead_ 4 and 2 pieces taken, pieces up to index 5 may be claimed. It must be at
    // least 1, or the first claim would wait until stop.
    room_.wait(lock, [&] { return stopped_ || claimed_ < taken_ + most_ahead_; });
    if (stopped_ || claimed_ == pieces_.size()) return false;
    if (spare_.empty()) {
        range = std::make_unique<ScannedRange>();
    } else {
        range = std::move(spare_.back());
        spare_.pop_back();
    }
    piece = claimed_++;
    begin = next_begin_;
    // Found under the lock, since each piece begins where the one claimed before it ended.
    end = piece < edges_.size() ? line_start_from(edges_[piece]) : size_;
    next_begin_ = end;
    return true;
}

// The first line start at or after edge, but no earlier than the piece's begin.
uint64_t PieceScan::line_start_from(uint64_t edge) const {
    edge = std::min(edge, size_);
    // A line longer than a piece may have carried the previous end past this edge; the piece is
    // then empty, but still passes through every stage.
    if (edge <= next_begin_) return next_begin_;
    // The search starts one byte early so that an edge already at a line start stays: with an LF
    // at 99 and edge 100, the result is 100, not the line after.
    const char* from = text_ + edge - 1;
    const void* lf = std::memchr(from, '\n', static_cast<size_t>(size_ - (edge - 1)));
    return lf ? static_cast<uint64_t>(static_cast<const char*>(lf) - text_) + 1 : size_;
}

// The pieces whose lines before are known, grouped one at a time outside the lock.
void PieceScan::group_what_can_be(std::unique_lock<std::mutex>& lock) {
    while (!stopped_ && grouped_ < counted_) {
        Piece& piece = pieces_[grouped_];
        const uint64_t lines_before = lines_before_[grouped_];
        // Advanced before the lock is released, so that no other thread groups the same piece.
        ++grouped_;
        piece.state = State::grouping;
        lock.unlock();
        group_lines(piece.range->lines, lines_before);
        lock.lock();
        piece.state = State::ready;
        ready_.notify_one();
        if (ready_told_) {
            // Told without the lock, so that the callback may call this object's methods, which
            // lock the same mutex.
            lock.unlock();
            ready_told_();
            lock.lock();
        }
    }
}
