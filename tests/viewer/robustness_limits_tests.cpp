// The program at its limits: a far heap too small for the document (its
// lines, its topics, or the next document after F2) ends with the memory
// notice and code 1, and releasing what was loaded gives the whole heap
// back; a flood of queued keys is worked through to the last with the
// window sound after every one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/pc_lifecycle.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/layout.h"
#include "viewer/line_store.h"
#include "viewer/view_state.h"

namespace {

using namespace bios_keys;

constexpr char kMemoryNotice[] = "INSUFFICIENT MEMORY - PRESS ANY KEY";

template <uint64_t kBudgetBytes>
class HeapOf : public ViewerTest {
  protected:
    PcConfig config() const override {
        PcConfig small;
        small.heap_budget_bytes = kBudgetBytes;
        return small;
    }

    // Keys go to the probe, which notes the notice's place (the cursor's
    // place at start) as each key is read.
    void SetUp() override {
        ViewerTest::SetUp();
        use_probe();
        probe.before_key = [this](int) { notice_place = row_text(0, 0, 35); };
    }

    // The program on the document, which must end for lack of memory.
    void expect_memory_notice_for(const std::string& content) {
        probe.push_key(enter);
        EXPECT_EQ(run_korvane({write_file("document.txt", content)}), 1);
        EXPECT_EQ(notice_place, kMemoryNotice);
    }

    void expect_whole_heap_back_once_released() {
        free_document();
        EXPECT_EQ(far_heap_used_bytes(), 0u);
        EXPECT_EQ(far_coreleft(), config().heap_budget_bytes);
    }

    std::string notice_place;
};

using NoHeap = HeapOf<0>;
using HeapForAFewTopics = HeapOf<200>;
using HeapForOneSmallDocument = HeapOf<200 * 1024>;

std::string topic_lines(int count) {
    std::string text;
    for (int n = 0; n < count; ++n)
        text += "^TOPIC NUMBER " + std::to_string(n) + " WITH A LONG NAME@linked.txt\n";
    return text;
}

}  // namespace

TEST_F(NoHeap, EmptyDocumentStillOpens) {
    probe.push_keys({down, end, esc});
    EXPECT_EQ(run_korvane({write_file("empty.txt", "")}), 0);
}

TEST_F(NoHeap, FirstLineEndsTheProgram) {
    expect_memory_notice_for("one line\n");
    expect_whole_heap_back_once_released();
}

TEST_F(HeapForAFewTopics, TopicsPastTheHeapEndTheProgram) {
    expect_memory_notice_for(topic_lines(50));
    expect_whole_heap_back_once_released();
}

TEST_F(HeapForOneSmallDocument, NextDocumentPastTheHeapEndsTheProgram) {
    const std::string large = write_file("large.txt", numbered_lines(50000));
    probe.push_keys({down, f2, ctrl_end});
    probe.type(large);
    probe.push_keys({enter, enter});

    EXPECT_EQ(run_korvane({write_file("small.txt", numbered_lines(10))}), 1);

    EXPECT_EQ(notice_place, kMemoryNotice);
    EXPECT_GT(line_total, 0u);
    EXPECT_EQ(line_no(first_line), 1u) << "the first document was released before";
    expect_whole_heap_back_once_released();
}

namespace {

// The window's own rule: cur_line is cursor_row - 1 lines after top_line.
::testing::AssertionResult window_is_sound() {
    if (cursor_row < kFirstTextRow || cursor_row > kLastTextRow)
        return ::testing::AssertionFailure() << "cursor_row " << cursor_row;
    const LineRec* line = top_line;
    for (int row = kFirstTextRow; line && row < cursor_row; ++row)
        line = next_line(line);
    if (line != cur_line) return ::testing::AssertionFailure() << "cur_line is off its row";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(ViewerTest, FloodOfQueuedKeysIsWorkedThrough) {
    const BiosKey kRound[] = {down, down,    page_down, up,   alt_t, down,  right,     end,
                              up,   page_up, left,      home, alt_u, enter, page_down, down};
    constexpr int kRounds = 2000;
    use_probe();
    for (int round = 0; round < kRounds; ++round) {
        for (const BiosKey& key : kRound)
            probe.push_key(key);
    }
    probe.push_key(esc);
    int unsound = 0;
    probe.before_key = [&](int) { unsound += !window_is_sound(); };

    EXPECT_EQ(run_korvane({write_file("document.txt", numbered_lines(500))}), 0);

    EXPECT_EQ(probe.keys_read(), kRounds * static_cast<int>(std::size(kRound)) + 1);
    EXPECT_EQ(unsound, 0);
}
