// A mapped text scanned in pieces: cut at edges, each moved on to the next
// line's start, the pieces claimed in file order by the threads that scan
// them and taken in that order by the main thread. A scanned piece is
// grouped as the line table will take it (scanned_lines.h) once the lines
// of every piece before it are known, by whichever thread finds it so, and
// no thread waits for another to scan. A thread that would claim a piece
// too far ahead of the main thread's taking waits, so that few pieces'
// lines are ever held outside the table.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "viewer/document/scanned_lines.h"

// The edges of the pieces of text[from, size): small ones first, so that the
// first lines come soon, then every few MiB.
std::vector<uint64_t> piece_edges(uint64_t from, uint64_t size);

class PieceScan {
  public:
    // The lines of text[from, size) after lines_before lines, by these
    // rules; ready is told (on the thread that grouped it) of each piece
    // that may be taken.
    PieceScan(const char* text, uint64_t from, uint64_t size, std::span<const uint64_t> edges,
              const ScanRules& rules, uint64_t lines_before, size_t most_ahead,
              std::function<void()> ready = {});

    // Where the pieces not claimed yet begin.
    uint64_t unclaimed_from();
    // Each piece claimed from now on is told, by the thread that claimed
    // it before it scans it, as the text's offsets it spans. Set while no
    // other thread scans.
    void tell_claims(std::function<void(uint64_t begin, uint64_t end)> claimed);
    // Claims the next piece and scans it (and groups what can be grouped);
    // false when none is left or the scan is stopped.
    bool scan_one();
    // The next piece in file order, once it is grouped; null after the last
    // or once stopped.
    std::unique_ptr<ScannedRange> take_next();
    // The same when it is grouped already, else null at once.
    std::unique_ptr<ScannedRange> take_ready();
    // Every piece taken; the next one ready to be.
    bool all_taken();
    bool next_ready();
    // A piece taken and done with, whose room a piece to come may use.
    void give_back(std::unique_ptr<ScannedRange> range);
    // Every wait ends, and nothing more is claimed.
    void stop();
    bool stopped();

  private:
    enum class State : uint8_t { unscanned, scanned, grouping, ready };
    struct Piece {
        State state = State::unscanned;
        std::unique_ptr<ScannedRange> range;
    };

    bool claim(size_t& piece, uint64_t& begin, uint64_t& end, std::unique_ptr<ScannedRange>& range);
    uint64_t line_start_from(uint64_t edge) const;
    void group_what_can_be(std::unique_lock<std::mutex>& lock);
    std::unique_ptr<ScannedRange> taken_piece();

    const char* text_;
    uint64_t size_;
    std::vector<uint64_t> edges_;
    ScanRules rules_;
    size_t most_ahead_;
    std::function<void()> ready_told_;
    std::function<void(uint64_t, uint64_t)> claim_told_;
    std::mutex mutex_;
    std::condition_variable ready_;  // the main thread waits for the next piece
    std::condition_variable room_;   // the threads wait to claim one
    std::vector<Piece> pieces_;
    std::vector<std::unique_ptr<ScannedRange>> spare_;
    // The lines before each piece, known for the first counted_ + 1.
    std::vector<uint64_t> lines_before_;
    size_t counted_ = 0;
    size_t grouped_ = 0;  // pieces whose grouping has begun
    size_t claimed_ = 0;
    size_t taken_ = 0;
    uint64_t next_begin_;
    bool stopped_ = false;
};
