// A group of 64 lines as the line table keeps it (line_table.h), and how
// its lines are told from it.
//
// The head holds where the group's first line starts in the text, and
// where its bytes lie in the pool: a step a line, the distance to the next
// line's start, in 1, 2, 4 or 8 bytes as the longest needs (little-endian),
// and after them, when any line has a flag, the flags, four bits a line,
// two lines a byte, the first in the low half. A group of lines without
// flags and all of one step (records of a fixed length) has no bytes in
// the pool: its head holds the step. When every line ends alike
// (its LF, or CR LF: the same 1 to 3 bytes past its text), the head says
// how many bytes that is, and a length is the step less them, without a
// look at the text; else it is derived from the line's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "viewer/document/line_scanner.h"

constexpr unsigned kGroupShift = 6;
constexpr uint64_t kGroupLines = uint64_t{1} << kGroupShift;
// The flags a line keeps; beside them, where a scan hands lines on, its end
// bytes: those of its bytes past its text, when 1 to 3 (0: not told).
constexpr uint8_t kStoredFlags = 0x0F;
constexpr unsigned kEndBytesShift = 4;
constexpr uint64_t kMostEndBytes = 3;
// The most bytes a group takes in the pool: steps of 8 bytes, and flags.
constexpr size_t kMostGroupBytes = (kGroupLines << 3) + kGroupLines / 2;

struct GroupHead {
    uint64_t first_start : 56;  // 64 PiB of text
    uint64_t end_bytes : 2;     // of every line, when alike; else 0
    uint64_t uniform : 1;       // every step is steps_at
    uint64_t steps_at : 60;     // in the pool
    uint64_t width_shift : 2;   // steps of 1 << width_shift bytes
    uint64_t flagged : 1;
    uint64_t has_odd : 1;  // some line is odd (line_table.h)
};
static_assert(sizeof(GroupHead) == 16, "a head is a quarter of a byte a line");

// The group's bytes in the pool.
inline size_t group_bytes(const GroupHead& head) {
    if (head.uniform) return 0;
    return (kGroupLines << head.width_shift) + (head.flagged ? kGroupLines / 2 : 0);
}

// The length of a line's text, its bytes being `raw` bytes from start: less
// its LF, and then the CRs and blanks at its end in the PC's text mode, or
// the CR of a CR LF and the blanks when read for every byte.
uint64_t derived_length(const char* start, uint64_t raw, TextMode mode);

// The group of 64 lines that start at `starts` (their flags, with end
// bytes, in `flags`; the line after them at next_start), its bytes written
// to `out`, which has room for kMostGroupBytes: its head, with steps_at 0
// unless it is uniform, and the bytes written.
size_t encode_group(const uint64_t* starts, const uint8_t* flags, uint64_t next_start, bool has_odd,
                    char* out, GroupHead& head);

// A group's lines, told from its head and its bytes in the pool.
class GroupLines {
  public:
    GroupLines(const GroupHead& head, const char* pool)
        : head_(head), steps_(head.uniform ? nullptr : pool + head.steps_at) {}

    uint64_t step(uint64_t index) const;
    // Where line `index` starts: the first start and the steps before it.
    uint64_t start(uint64_t index) const;
    uint32_t flags(uint64_t index) const;
    // Its length, by the end bytes or else its bytes in the text.
    uint64_t length(const char* text, uint64_t start, uint64_t step, TextMode mode) const {
        return head_.end_bytes ? step - head_.end_bytes : derived_length(text + start, step, mode);
    }

  private:
    const GroupHead& head_;
    const char* steps_;
};
