// The far heap's chunks: blocks carved from 2 MiB chunks, a chunk reused
// while it is carved and returned when its last block goes, a block larger
// than a chunk in a mapping of its own, and the byte count exact throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/pc/far_heap.h"
#include "platform/pc/pc.h"
#include "platform/pc/pc_lifecycle.h"
#include "tests/support/pc_fixture.h"

namespace {

// Watches how the far heap groups blocks into chunks, by comparing the chunk of a block, the
// number of mapped chunks and the free count around allocations and frees. fill_a_chunk allocates
// equal blocks until one lands in another chunk, which leaves a full chunk that is no longer
// carved and one block in its successor. The caller has to free them all, next_chunk_block
// included, before the free count is back at this budget.
constexpr uint64_t kBudget = 64ull << 20;

class FarHeapChunks : public PcTest {
  protected:
    PcConfig config() const override { return PcConfig{.heap_budget_bytes = kBudget}; }
};

uintptr_t address(const void* block) {
    return reinterpret_cast<uintptr_t>(block);
}

// Blocks of one size until one of them starts a new chunk; the blocks of
// the first chunk, and the one that started the next.
struct FilledChunk {
    std::vector<void*> blocks;
    void* next_chunk_block;
};

// Needs a budget with room for a whole chunk and one block more, because the loop ends only when a
// block lies in a different chunk.
FilledChunk fill_a_chunk(size_t bytes) {
    FilledChunk filled;
    void* block = far_malloc(bytes);
    const void* chunk = far_heap_chunk_of(block);
    while (far_heap_chunk_of(block) == chunk) {
        filled.blocks.push_back(block);
        block = far_malloc(bytes);
    }
    filled.next_chunk_block = block;
    return filled;
}

TEST_F(FarHeapChunks, EachBlockIsAlignedAsAnObjectOfItsSizeNeeds) {
    struct SizeAlignment {
        size_t bytes;
        uintptr_t alignment;
    };
    // The alignment is the largest power of two that divides the size, up to 16: 24 = 8 * 3 gives
    // 8, 100 = 4 * 25 gives 4, 2001 is odd and gives 1. An object's size is a multiple of its
    // alignment, so it never needs more than this.
    const SizeAlignment cases[] = {{1, 1},   {2, 2},   {3, 1},   {6, 2},    {12, 4},   {24, 8},
                                   {32, 16}, {48, 16}, {100, 4}, {2001, 1}, {4096, 16}};
    std::vector<void*> blocks;
    // Mixing the sizes can leave the next free byte at an odd offset, from which the following
    // block has to be moved up.
    for (int round = 0; round < 3; ++round) {
        for (const SizeAlignment& c : cases) {
            void* block = far_malloc(c.bytes);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(address(block) % c.alignment, 0u) << c.bytes << " bytes";
            blocks.push_back(block);
        }
    }
    for (void* block : blocks)
        far_free(block);
}

TEST_F(FarHeapChunks, BlocksOfASizePackWithoutGapsInOneChunk) {
    // 81 is odd, so no alignment is due and nothing may lie between the blocks.
    char* first = static_cast<char*>(far_malloc(81));
    char* second = static_cast<char*>(far_malloc(81));
    char* third = static_cast<char*>(far_malloc(81));
    EXPECT_EQ(second, first + 81);
    EXPECT_EQ(third, second + 81);
    EXPECT_EQ(address(far_heap_chunk_of(first)) % kFarHeapChunkBytes, 0u);
    EXPECT_EQ(far_heap_chunk_of(third), far_heap_chunk_of(first));
    for (void* block : {first, second, third})
        far_free(block);
}

TEST_F(FarHeapChunks, TheChunkBeingCarvedStartsAgainWhenItsBlocksAreFreed) {
    void* block = far_malloc(100);
    const size_t mapped = far_heap_mapped_chunks();
    // The chunk is now empty but still the one being carved, so it stays mapped and carving
    // restarts at its front. That is why the next block has the same address.
    far_free(block);
    EXPECT_EQ(far_heap_mapped_chunks(), mapped);

    void* again = far_malloc(100);
    EXPECT_EQ(again, block);
    EXPECT_EQ(far_heap_mapped_chunks(), mapped);
    far_free(again);
}

TEST_F(FarHeapChunks, AFullChunkIsReturnedWhenItsLastBlockIsFreed) {
    FilledChunk filled = fill_a_chunk(1001);
    // 2 MiB / 1001 is about 2095, so a count above 1000 shows that the blocks really shared the
    // chunk.
    ASSERT_GT(filled.blocks.size(), 1000u);
    const size_t mapped = far_heap_mapped_chunks();

    // In an order other than the order of allocation: only the last counts.
    std::reverse(filled.blocks.begin(), filled.blocks.end());
    // Leaves out the last block, whose free must be the one that returns the chunk. Writing i + 1
    // < size() avoids the wrap of size() - 1 on an empty vector.
    for (size_t i = 0; i + 1 < filled.blocks.size(); ++i)
        far_free(filled.blocks[i]);
    EXPECT_EQ(far_heap_mapped_chunks(), mapped);
    far_free(filled.blocks.back());
    EXPECT_EQ(far_heap_mapped_chunks(), mapped - 1);

    far_free(filled.next_chunk_block);
    EXPECT_EQ(far_coreleft(), kBudget);
}

TEST_F(FarHeapChunks, TheFreeCountIsExactAcrossManyBlocksOfEverySize) {
    std::mt19937 random(20261220);
    std::uniform_int_distribution<size_t> size(0, 2100);
    std::vector<void*> blocks;
    uint64_t asked = 0;
    for (int i = 0; i < 20000; ++i) {
        // The sizes must stay within the budget: 207 blocks of 200000 bytes are 41.4 million, and
        // the others average 1050 bytes for about 20.8 million, together under the 67.1 million of
        // 64 MiB. Size 0 can occur and still has to give a block.
        const size_t bytes = i % 97 == 0 ? 200000 : size(random);
        void* block = far_malloc(bytes);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5A, bytes);
        blocks.push_back(block);
        asked += bytes;
        ASSERT_EQ(far_coreleft(), kBudget - asked) << "after block " << i;
    }
    std::shuffle(blocks.begin(), blocks.end(), random);
    for (void* block : blocks)
        far_free(block);
    EXPECT_EQ(far_coreleft(), kBudget);
    EXPECT_EQ(far_heap_used_bytes(), 0u);
}

TEST_F(FarHeapChunks, BigBlocksShareAChunkAsManyAsItsHugePageHolds) {
    constexpr size_t kBytes = 128 * 1024;  // a piece of the line table
    FilledChunk filled = fill_a_chunk(kBytes);
    // 2 MiB / 128 KiB = 16 blocks. The loop below asks only that each block start within those 2
    // MiB, not that it end there.
    EXPECT_EQ(filled.blocks.size(), kFarHeapChunkBytes / kBytes);
    const uintptr_t chunk = address(far_heap_chunk_of(filled.blocks.front()));
    for (void* block : filled.blocks) {
        EXPECT_LT(address(block) - chunk, kFarHeapChunkBytes) << "starts in the huge page";
        EXPECT_EQ(address(block) % alignof(std::max_align_t), 0u);
        std::memset(block, 0x77, kBytes);
    }
    // The extra one is next_chunk_block, so 17 blocks are charged.
    EXPECT_EQ(far_coreleft(), kBudget - (filled.blocks.size() + 1) * kBytes);

    const size_t mapped = far_heap_mapped_chunks();
    for (void* block : filled.blocks)
        far_free(block);
    EXPECT_EQ(far_heap_mapped_chunks(), mapped - 1);
    far_free(filled.next_chunk_block);
    EXPECT_EQ(far_coreleft(), kBudget);
}

TEST_F(FarHeapChunks, ABlockLargerThanAChunkHasAMappingOfItsOwn) {
    const size_t bytes = kFarHeapChunkBytes + kFarHeapChunkBytes / 2;
    const size_t mapped = far_heap_mapped_chunks();
    auto* block = static_cast<unsigned char*>(far_malloc(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(far_heap_mapped_chunks(), mapped + 1);
    EXPECT_EQ(address(block) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(address(far_heap_chunk_of(block)) % kFarHeapChunkBytes, 0u);
    block[0] = 1;
    // The last byte of 3 MiB, well beyond the first 2 MiB, has to be writable too.
    block[bytes - 1] = 2;
    EXPECT_EQ(far_coreleft(), kBudget - bytes);

    far_free(block);
    EXPECT_EQ(far_heap_mapped_chunks(), mapped);
    EXPECT_EQ(far_coreleft(), kBudget);
}

TEST_F(FarHeapChunks, ABlockPastTheBudgetFailsWhateverItsSize) {
    EXPECT_EQ(far_malloc(kBudget + 1), nullptr);
    void* most = far_malloc(kBudget - 10);
    ASSERT_NE(most, nullptr);
    // With 10 bytes left, 11 is one too many. A request for 0 bytes still gets a block and leaves
    // the count at 10.
    EXPECT_EQ(far_malloc(11), nullptr);
    EXPECT_NE(far_malloc(0), nullptr);
    EXPECT_EQ(far_coreleft(), 10u);
    far_free(most);
}

TEST_F(FarHeapChunks, ChunksFromBeforeAResetAreReturnedWhenTheirBlocksGo) {
    FilledChunk filled = fill_a_chunk(999);
    pc_reset(PcConfig{.heap_budget_bytes = kBudget});
    const size_t mapped = far_heap_mapped_chunks();

    void* fresh = far_malloc(999);
    EXPECT_NE(far_heap_chunk_of(fresh), far_heap_chunk_of(filled.next_chunk_block))
        << "a new generation carves chunks of its own";
    for (void* block : filled.blocks)
        far_free(block);
    far_free(filled.next_chunk_block);
    // The count was taken before fresh was allocated. Its chunk adds one and the two chunks from
    // before the reset go, so the sum is 1 - 2 = -1.
    EXPECT_EQ(far_heap_mapped_chunks(), mapped - 1);
    // Only fresh is charged, since blocks from before the reset give nothing back to the new
    // budget.
    EXPECT_EQ(far_coreleft(), kBudget - 999);
    far_free(fresh);
}

}  // namespace
