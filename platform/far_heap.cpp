// The far heap: blocks from the C heap, each behind a header that records
// the bytes asked for, so that the use can be counted exactly against the
// budget that the PC was given (KORVANE_HEAP).
//
// Block layout: [BlockHeader, padded to max_align_t][the caller's bytes].
// A reset starts a new generation: a block from before it may still be
// freed, but no longer counts against the new budget.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/pc_lifecycle.h"
#include "platform/platform.h"

namespace {

struct alignas(std::max_align_t) BlockHeader {
    size_t bytes;
    uint64_t generation;
};

constexpr uint64_t kLargestFreeCount = 0xFFFFFFFFu;

struct HeapAccount {
    uint64_t budget_bytes = 0;
    uint64_t used_bytes = 0;
    uint64_t generation = 0;
};

HeapAccount account;

uint64_t free_bytes() {
    return account.used_bytes >= account.budget_bytes ? 0
                                                      : account.budget_bytes - account.used_bytes;
}

BlockHeader* header_of(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

}  // namespace

void far_heap_reset(uint64_t budget_bytes) {
    account = HeapAccount{budget_bytes, 0, account.generation + 1};
}

uint64_t far_heap_used_bytes() {
    return account.used_bytes;
}

void* far_malloc(size_t bytes) {
    if (bytes > free_bytes() || bytes > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
    if (header == nullptr) return nullptr;
    header->bytes = bytes;
    header->generation = account.generation;
    account.used_bytes += bytes;
    return header + 1;
}

char* far_strdup(const char* text) {
    size_t bytes = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(far_malloc(bytes));
    if (copy != nullptr) std::memcpy(copy, text, bytes);
    return copy;
}

void far_free(void* block) {
    if (block == nullptr) return;
    BlockHeader* header = header_of(block);
    if (header->generation == account.generation) account.used_bytes -= header->bytes;
    std::free(header);
}

uint32_t far_coreleft() {
    uint64_t free = free_bytes();
    return static_cast<uint32_t>(free < kLargestFreeCount ? free : kLargestFreeCount);
}
