// A reservation costs nothing until it is used; a system that will not give
// as much gets less, down to what is asked.
#include "viewer/document/far_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/platform.h"

namespace {

constexpr size_t kSmallestReservation = size_t{1} << 21;

// The largest reservation from `wanted` down, halving, that holds `needed`.
FarArray* reserve_at_least(size_t wanted, size_t needed) {
    for (size_t bytes = wanted; bytes >= needed; bytes /= 2) {
        if (FarArray* array = far_array_reserve(bytes)) return array;
        if (bytes / 2 < kSmallestReservation) break;
    }
    return nullptr;
}

}  // namespace

bool FarBuffer::resize(size_t bytes) {
    if (!array_ || bytes > far_array_capacity(array_)) {
        if (!move_to_reservation_for(bytes)) return false;
    }
    if (!far_array_resize(array_, bytes)) return false;
    size_ = bytes;
    return true;
}

size_t FarBuffer::open_ahead(size_t bytes) {
    return array_ ? far_array_open_ahead(array_, bytes) : 0;
}

void FarBuffer::drop_unheld() {
    if (array_) far_array_drop_unheld(array_);
}

void FarBuffer::release() {
    far_array_free(array_);
    array_ = nullptr;
    data_ = nullptr;
    size_ = 0;
}

bool FarBuffer::move_to_reservation_for(size_t bytes) {
    const size_t wanted = array_ ? std::max(2 * far_array_capacity(array_), bytes)
                                 : std::max(first_reservation_, bytes);
    FarArray* larger = reserve_at_least(wanted, std::max(bytes, kSmallestReservation));
    if (!larger) return false;
    if (array_) {
        // The old bytes stay counted until they are freed, so the copy needs
        // room for both for a moment.
        if (!far_array_resize(larger, size_)) {
            far_array_free(larger);
            return false;
        }
        std::memcpy(far_array_data(larger), data_, size_);
        far_array_free(array_);
    }
    array_ = larger;
    data_ = static_cast<char*>(far_array_data(larger));
    return true;
}
