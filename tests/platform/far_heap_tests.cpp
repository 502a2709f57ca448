// The far heap's byte accounting against its budget.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

// Follows the far heap's free count under a budget of 1000 bytes, small enough to check by hand. A
// block is charged exactly the bytes asked for, so each test can state the count after an
// allocation, a refusal, a free or a reset.
class FarHeap : public PcTest {
  protected:
    PcConfig config() const override { return PcConfig{.heap_budget_bytes = 1000}; }
};

TEST_F(FarHeap, FreeCountIsTheBudgetLessTheBytesAskedFor) {
    EXPECT_EQ(far_coreleft(), 1000u);

    void* block = far_malloc(300);
    char* text = far_strdup("hello");

    ASSERT_NE(block, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "hello");
    // The string is charged with its terminator: 5 + 1 = 6 bytes, which leaves 694.
    EXPECT_EQ(far_coreleft(), 1000u - 300 - 6);
    far_free(block);
    far_free(text);
    EXPECT_EQ(far_coreleft(), 1000u);
}

TEST_F(FarHeap, AllocationPastTheBudgetFailsAndUsesNothing) {
    void* most = far_malloc(990);
    ASSERT_NE(most, nullptr);

    EXPECT_EQ(far_malloc(11), nullptr);
    // Ten digits and the terminator need 11 bytes, one more than is left.
    EXPECT_EQ(far_strdup("0123456789"), nullptr);
    EXPECT_EQ(far_coreleft(), 10u);

    void* rest = far_malloc(10);
    EXPECT_NE(rest, nullptr);
    EXPECT_EQ(far_coreleft(), 0u);
    far_free(most);
    far_free(rest);
}

TEST_F(FarHeap, BlocksHoldTheirBytesAndFreeingNullDoesNothing) {
    auto* block = static_cast<unsigned char*>(far_malloc(64));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 64);
    EXPECT_EQ(block[63], 0xAB);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);

    far_free(nullptr);
    far_free(block);
    EXPECT_EQ(far_coreleft(), 1000u);
}

TEST_F(FarHeap, ResetForgetsTheUseOfBlocksFromBefore) {
    void* old_block = far_malloc(400);

    pc_reset(PcConfig{.heap_budget_bytes = 500});
    EXPECT_EQ(far_coreleft(), 500u);
    // Its 400 bytes were charged before the reset, so they must not raise the new count to 900.
    far_free(old_block);

    EXPECT_EQ(far_coreleft(), 500u);
}

TEST(FarHeapCap, FreeCountOfABudgetBeyond32BitsIsCapped) {
    pc_reset(PcConfig{.heap_budget_bytes = 8ull << 30});
    // 8 GiB does not fit the count, which stops at 4294967295. Taking 1000 bytes leaves far more
    // than that, so the count does not move.
    EXPECT_EQ(far_coreleft(), 0xFFFFFFFFu);

    void* block = far_malloc(1000);
    EXPECT_EQ(far_coreleft(), 0xFFFFFFFFu);
    far_free(block);
}

}  // namespace
