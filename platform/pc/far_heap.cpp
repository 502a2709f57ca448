// The far heap: blocks carved from large chunks of mapped memory, counted
// against the budget that the PC was given (KORVANE_HEAP).
//
// A document is millions of small blocks that live and die together, so
// the heap is an arena: each chunk is 2 MiB, mapped on a 2 MiB boundary and
// advised for huge pages, and blocks are cut from it by moving a cursor.
// Blocks keep no header; the chunk's header, found by masking a block's
// address, counts its live blocks and the bytes they asked for. A chunk
// whose last block is freed goes back to the system (or, when it is still
// the chunk being carved, starts again from its beginning).
//
// Each lane carves blocks of one alignment (1, 2, 4, 8 or 16: the largest
// power of two that divides the size), so blocks pack without padding:
// a line's text costs exactly its bytes and its terminator. Big blocks (the
// line table's pieces) share chunks of a lane of their own, and the largest
// get a mapping each.
//
// The bytes of a freed block return to the free count when the last block
// of its chunk is freed: a document released as a whole gives back every
// byte it asked for. A reset starts a new generation; chunks from before it
// may still be freed, but no longer count against the new budget.
//
// A far array is address space reserved whole and inaccessible, made
// readable and writable from its start in steps of a chunk as it grows;
// only the bytes it is resized to count against the budget.
#include "platform/pc/far_heap.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/pc/pc_lifecycle.h"
#include "platform/pc/platform.h"

namespace {

struct alignas(64) ChunkHeader {
    size_t mapped_bytes;
    uint64_t requested_bytes;  // by the live blocks, and by blocks freed since it last emptied
    uint64_t generation;
    uint32_t live_blocks;
    int lane;  // kOwnMapping for a block with a mapping of its own
};

constexpr int kOwnMapping = -1;
constexpr int kBigLane = 5;
constexpr int kLaneCount = 6;  // alignments 1, 2, 4, 8, 16, and the big blocks
constexpr size_t kPageBytes = 4096;
// Big blocks share chunks of a chunk and a page: each starts in the huge
// page (so that its address masks to the header) and may end in the page
// after it, so that as many fit as the huge page holds.
constexpr size_t kBigChunkBytes = kFarHeapChunkBytes + kPageBytes;
constexpr size_t kBigBlockAlignment = 16;
constexpr uint64_t kLargestFreeCount = 0xFFFFFFFFu;
constexpr uintptr_t kChunkMask = ~uintptr_t{kFarHeapChunkBytes - 1};

struct Lane {
    ChunkHeader* chunk = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct HeapAccount {
    uint64_t budget_bytes = 0;
    uint64_t used_bytes = 0;
    uint64_t generation = 0;
};

HeapAccount account;
Lane lanes[kLaneCount];
size_t mapped_chunks;
// Where the next mapping is asked for: just below the last one, where the
// kernel puts new mappings anyway, so that it is already aligned.
char* next_mapping_hint;

size_t round_up(size_t bytes, size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

bool chunk_aligned(const void* at) {
    return (reinterpret_cast<uintptr_t>(at) & ~kChunkMask) == 0;
}

void* map_anywhere(void* hint, size_t bytes) {
    void* at = mmap(hint, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : at;
}

// bytes (a multiple of the page size) on a chunk boundary; null when the
// system has no room.
char* map_chunk_aligned(size_t bytes) {
    void* at = map_anywhere(next_mapping_hint, bytes);
    if (at && !chunk_aligned(at)) {
        munmap(at, bytes);
        // Map a chunk more than needed and cut the unaligned ends away.
        auto* wide = static_cast<char*>(map_anywhere(nullptr, bytes + kFarHeapChunkBytes));
        if (!wide) return nullptr;
        auto* aligned = reinterpret_cast<char*>(
            (reinterpret_cast<uintptr_t>(wide) + kFarHeapChunkBytes - 1) & kChunkMask);
        if (aligned > wide) munmap(wide, static_cast<size_t>(aligned - wide));
        const size_t tail = static_cast<size_t>(wide + kFarHeapChunkBytes - aligned);
        if (tail > 0) munmap(aligned + bytes, tail);
        at = aligned;
    }
    if (!at) return nullptr;
    auto* start = static_cast<char*>(at);
    next_mapping_hint = start - round_up(bytes, kFarHeapChunkBytes);
    // Refused where the kernel has no transparent huge pages; then plain pages serve.
    if (bytes >= kFarHeapChunkBytes) madvise(start, bytes, MADV_HUGEPAGE);
    return start;
}

ChunkHeader* map_chunk(size_t bytes, int lane) {
    char* start = map_chunk_aligned(bytes);
    if (!start) return nullptr;
    ++mapped_chunks;
    return new (start) ChunkHeader{bytes, 0, account.generation, 0, lane};
}

void unmap_chunk(ChunkHeader* chunk) {
    --mapped_chunks;
    munmap(chunk, chunk->mapped_bytes);
}

char* first_block_of(ChunkHeader* chunk) {
    return reinterpret_cast<char*>(chunk + 1);
}

void rewind_lane(Lane& lane) {
    lane.chunk->requested_bytes = 0;
    lane.cursor = first_block_of(lane.chunk);
}

// Makes a fresh chunk of mapped_bytes the lane's; the chunk it carved
// before stays mapped until its last block is freed.
bool start_chunk(Lane& lane, int lane_index, size_t mapped_bytes) {
    ChunkHeader* chunk = map_chunk(mapped_bytes, lane_index);
    if (!chunk) return false;
    lane.chunk = chunk;
    lane.end = reinterpret_cast<char*>(chunk) + mapped_bytes;
    rewind_lane(lane);
    return true;
}

void* carve(Lane& lane, size_t room, size_t bytes) {
    char* block = lane.cursor;
    lane.cursor += room;
    ++lane.chunk->live_blocks;
    lane.chunk->requested_bytes += bytes;
    account.used_bytes += bytes;
    return block;
}

void* malloc_big(size_t bytes) {
    Lane& lane = lanes[kBigLane];
    const size_t room = round_up(bytes, kBigBlockAlignment);
    const bool fits = lane.chunk &&
                      lane.cursor < reinterpret_cast<char*>(lane.chunk) + kFarHeapChunkBytes &&
                      room <= static_cast<size_t>(lane.end - lane.cursor);
    if (!fits && !start_chunk(lane, kBigLane, kBigChunkBytes)) return nullptr;
    return carve(lane, room, bytes);
}

void* malloc_own_mapping(size_t bytes) {
    const size_t mapped_bytes = round_up(sizeof(ChunkHeader) + bytes, kPageBytes);
    ChunkHeader* chunk = map_chunk(mapped_bytes, kOwnMapping);
    if (!chunk) return nullptr;
#ifdef MADV_POPULATE_WRITE
    // The caller is about to fill it: one call is cheaper than a fault a page.
    madvise(chunk, mapped_bytes, MADV_POPULATE_WRITE);
#endif
    chunk->live_blocks = 1;
    chunk->requested_bytes = bytes;
    account.used_bytes += bytes;
    return first_block_of(chunk);
}

ChunkHeader* header_of(const void* block) {
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<uintptr_t>(block) & kChunkMask);
}

bool is_carving(const ChunkHeader* chunk) {
    return chunk->lane != kOwnMapping && lanes[chunk->lane].chunk == chunk;
}

uint64_t free_bytes() {
    return account.used_bytes >= account.budget_bytes ? 0
                                                      : account.budget_bytes - account.used_bytes;
}

}  // namespace

struct FarArray {
    char* data;
    size_t reserved_bytes;
    size_t usable_bytes;  // readable and writable from data on
    size_t held_bytes;    // counted against the budget
    uint64_t generation;
};

namespace {

void account_array_change(const FarArray& array, size_t bytes) {
    if (array.generation != account.generation) return;
    account.used_bytes = account.used_bytes - array.held_bytes + bytes;
}

// The array's first `bytes` readable and writable.
bool make_usable(FarArray& array, size_t bytes) {
    if (bytes <= array.usable_bytes) return true;
    const size_t usable = std::min(round_up(bytes, kFarHeapChunkBytes), array.reserved_bytes);
    if (mprotect(array.data + array.usable_bytes, usable - array.usable_bytes,
                 PROT_READ | PROT_WRITE) != 0) {
        return false;
    }
    array.usable_bytes = usable;
    return true;
}

}  // namespace

void far_heap_reset(uint64_t budget_bytes) {
    for (Lane& lane : lanes) {
        if (lane.chunk && lane.chunk->live_blocks == 0) unmap_chunk(lane.chunk);
        lane = Lane{};
    }
    account = HeapAccount{budget_bytes, 0, account.generation + 1};
}

uint64_t far_heap_used_bytes() {
    return account.used_bytes;
}

size_t far_heap_mapped_chunks() {
    return mapped_chunks;
}

const void* far_heap_chunk_of(const void* block) {
    return header_of(block);
}

void* far_malloc(size_t bytes) {
    if (bytes > free_bytes()) return nullptr;
    if (bytes > kFarHeapLargestSharedBytes) return malloc_own_mapping(bytes);
    if (bytes > kFarHeapLargestCarvedBytes) return malloc_big(bytes);
    // A block of no bytes still takes one, so that it lies inside its chunk.
    const size_t room = bytes | (bytes == 0);
    const int lane_index = std::countr_zero(room | 16);
    Lane& lane = lanes[lane_index];
    if (static_cast<size_t>(lane.end - lane.cursor) < room &&
        !start_chunk(lane, lane_index, kFarHeapChunkBytes)) {
        return nullptr;
    }
    return carve(lane, room, bytes);
}

char* far_strdup(const char* text) {
    size_t bytes = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(far_malloc(bytes));
    if (copy != nullptr) std::memcpy(copy, text, bytes);
    return copy;
}

void far_free(void* block) {
    if (block == nullptr) return;
    ChunkHeader* chunk = header_of(block);
    if (--chunk->live_blocks != 0) return;
    if (chunk->generation == account.generation) account.used_bytes -= chunk->requested_bytes;
    if (is_carving(chunk)) {
        rewind_lane(lanes[chunk->lane]);
    } else {
        unmap_chunk(chunk);
    }
}

uint64_t far_free_bytes() {
    return free_bytes();
}

uint32_t far_coreleft() {
    uint64_t free = free_bytes();
    return static_cast<uint32_t>(free < kLargestFreeCount ? free : kLargestFreeCount);
}

FarArray* far_array_reserve(size_t max_bytes) {
    const size_t reserved = round_up(max_bytes, kFarHeapChunkBytes);
    // Reserved on a chunk boundary, so that every step it grows by is a huge page.
    void* wide = mmap(nullptr, reserved + kFarHeapChunkBytes, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (wide == MAP_FAILED) return nullptr;
    auto* start = static_cast<char*>(wide);
    auto* aligned = reinterpret_cast<char*>(
        (reinterpret_cast<uintptr_t>(start) + kFarHeapChunkBytes - 1) & kChunkMask);
    if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
    const size_t tail = static_cast<size_t>(start + kFarHeapChunkBytes - aligned);
    if (tail > 0) munmap(aligned + reserved, tail);
    // A reserve of one chunk is for a few bytes, which a huge page would waste.
    if (reserved > kFarHeapChunkBytes) madvise(aligned, reserved, MADV_HUGEPAGE);
    return new FarArray{aligned, reserved, 0, 0, account.generation};
}

void* far_array_data(const FarArray* array) {
    return array->data;
}

size_t far_array_capacity(const FarArray* array) {
    return array->reserved_bytes;
}

bool far_array_resize(FarArray* array, size_t bytes) {
    if (bytes > array->reserved_bytes) return false;
    const bool counted = array->generation == account.generation;
    if (counted && bytes > array->held_bytes && bytes - array->held_bytes > free_bytes())
        return false;
    if (!make_usable(*array, bytes)) return false;
    account_array_change(*array, bytes);
    array->held_bytes = bytes;
    return true;
}

size_t far_array_open_ahead(FarArray* array, size_t bytes) {
    bytes = std::min(bytes, array->reserved_bytes);
    return make_usable(*array, bytes) ? bytes : array->usable_bytes;
}

void far_memory_fault_in(void* at, size_t bytes) {
    const auto from = reinterpret_cast<uintptr_t>(at) & ~uintptr_t{kPageBytes - 1};
    const uintptr_t to = round_up(reinterpret_cast<uintptr_t>(at) + bytes, kPageBytes);
    // Only a hint: a kernel without it leaves the faults to the writer.
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

void far_array_drop_unheld(FarArray* array) {
    const size_t kept = round_up(array->held_bytes, kFarHeapChunkBytes);
    if (kept < array->usable_bytes)
        madvise(array->data + kept, array->usable_bytes - kept, MADV_DONTNEED);
}

void far_array_free(FarArray* array) {
    if (array == nullptr) return;
    account_array_change(*array, 0);
    munmap(array->data, array->reserved_bytes);
    delete array;
}
