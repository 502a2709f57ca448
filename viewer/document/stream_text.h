// The bytes a stream's text is read into, kept with the document: on the
// far heap while they are few, and past a bound (the modern presentation's,
// for a stream read beside the program) in a spill file (spill_file.h) that
// takes them all over, so that a long stream, or the text of a big
// compressed file, never fills the process's own memory. Where no spill
// file can be made, they stay on the far heap. Whoever holds one keeps
// offsets into it: its bytes move as it grows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "viewer/document/far_buffer.h"

struct SpillFile;

class StreamText {
  public:
    explicit StreamText(size_t first_reservation) : heap_(first_reservation) {}
    ~StreamText() { release(); }
    StreamText(const StreamText&) = delete;
    StreamText& operator=(const StreamText&) = delete;

    // The bytes go to a spill file once they would be more than this.
    void spill_past(uint64_t bytes) { spill_past_ = bytes; }
    const char* data() const;
    uint64_t size() const;
    // The far-heap bytes that appending `count` bytes asks for.
    uint64_t heap_bytes_for(size_t count) const;
    // False when there is no room for them: the far heap's (disk_error 0)
    // or the spill file's (disk_error the errno of its write). The text is
    // then as it was.
    bool append(const char* bytes, size_t count);
    int disk_error() const { return disk_error_; }
    // Keeps only the first `size` bytes.
    void cut_to(uint64_t size);
    // Gives every byte back; the bytes stay on the far heap from then on.
    void release();

  private:
    bool spills_with(size_t count) const;
    void start_spilling();

    FarBuffer heap_;
    SpillFile* spill_ = nullptr;
    uint64_t spill_past_ = UINT64_MAX;
    int disk_error_ = 0;
};
