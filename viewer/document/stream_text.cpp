/*
 * Keeps a stream's bytes either on the far heap or in a spill file, with spill_ deciding which of
 * them the methods use. The move to the file happens inside append, before the bytes that would
 * pass the bound are stored, and lasts until release.
 */
#include "viewer/document/stream_text.h"

#include <cerrno>
#include <cstring>

#include "platform/system/spill_file.h"

const char* StreamText::data() const {
    return spill_ ? spill_file_bytes(spill_) : heap_.data();
}

uint64_t StreamText::size() const {
    return spill_ ? spill_file_size(spill_) : heap_.size();
}

uint64_t StreamText::heap_bytes_for(size_t count) const {
    return spills_with(count) ? 0 : count;
}

bool StreamText::append(const char* bytes, size_t count) {
    if (!spill_ && spills_with(count)) start_spilling();
    // Cleared after the attempt to spill, so that a failure there is not reported when the bytes
    // then go to the heap.
    disk_error_ = 0;
    if (spill_) {
        if (spill_file_append(spill_, bytes, count)) return true;
        disk_error_ = errno;
        return false;
    }
    const size_t before = heap_.size();
    if (!heap_.resize(before + count)) return false;
    std::memcpy(heap_.data() + before, bytes, count);
    return true;
}

void StreamText::cut_to(uint64_t size) {
    if (spill_) {
        spill_file_cut(spill_, size);
    } else {
        heap_.resize(static_cast<size_t>(size));
    }
}

void StreamText::release() {
    spill_file_close(spill_);
    spill_ = nullptr;
    heap_.release();
    spill_past_ = UINT64_MAX;
    disk_error_ = 0;
}

bool StreamText::spills_with(size_t count) const {
    return spill_ || size() + count > spill_past_;
}

// The bytes so far move to the file; where it cannot be made, or cannot
// take them, they stay on the far heap, and so do the rest.
void StreamText::start_spilling() {
    // The bound is lifted first, so that a failed attempt is not repeated at each append.
    spill_past_ = UINT64_MAX;
    SpillFile* file = spill_file_open();
    if (!file) return;
    if (!spill_file_append(file, heap_.data(), heap_.size())) {
        spill_file_close(file);
        return;
    }
    spill_ = file;
    // Given up only now that the file holds every byte.
    heap_.release();
}
