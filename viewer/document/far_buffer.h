// Bytes on the far heap that grow at their end: a far array, reserved
// generously, that moves to a larger reservation once it outgrows its own.
// Its bytes count against the far heap's budget as they are asked for.
// Whoever holds one keeps offsets into it, never its addresses across a
// resize.
#pragma once

#include <cstddef>
#include <cstdint>

struct FarArray;

class FarBuffer {
  public:
    // Address space for first_reservation bytes is taken at the first
    // resize (less where the system gives less).
    explicit FarBuffer(size_t first_reservation = size_t{1} << 30)
        : first_reservation_(first_reservation) {}
    ~FarBuffer() { release(); }
    FarBuffer(const FarBuffer&) = delete;
    FarBuffer& operator=(const FarBuffer&) = delete;

    char* data() const { return data_; }
    size_t size() const { return size_; }
    // False when the budget or the machine has no room: the buffer is then
    // as it was.
    bool resize(size_t bytes);
    // Room for `bytes` without holding them, for other threads to fault in
    // before the buffer grows into it (far_memory_fault_in): the bytes from
    // data() on that are ready for that, fewer where the reservation is
    // smaller.
    size_t open_ahead(size_t bytes);
    // What was faulted in ahead and not grown into goes back.
    void drop_unheld();
    // Gives every byte back.
    void release();

  private:
    bool move_to_reservation_for(size_t bytes);

    size_t first_reservation_;
    FarArray* array_ = nullptr;
    char* data_ = nullptr;
    size_t size_ = 0;
};
