// The compact line table against the records of one scan of the whole text,
// as the store kept them before: every line's start, length and flags the
// same, told one by one and by walks either way, whatever the pieces the
// text was taken in (cut anywhere: inside CR LF pairs and caret lines, at
// the scan's 64-byte blocks and at the table's groups of 64 lines), grouped
// beside the table or not; lines popped and taken again; a text cut short.
// And numbering past 2^32 lines, the table fed directly.
#include "viewer/document/line_table.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/pc_lifecycle.h"
#include "tests/support/pc_fixture.h"

namespace {

struct Record {
    uint64_t start;
    uint32_t length;
    uint32_t flags;
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* out) {
    *out << "{start " << record.start << ", length " << record.length << ", flags " << record.flags
         << "}";
}

// The lines of one scan of the whole text, as records.
std::vector<Record> records_of(const std::string& text, TextMode mode) {
    std::vector<LineRec> records(text.size() + 1);
    std::vector<ScanNote> notes;
    const ScanResult scan = scan_text(text.data(), text.data() + text.size(), true,
                                      {mode, UINT32_MAX}, records.data(), records.size(), notes);
    std::vector<Record> lines;
    for (uint64_t k = 0; k < scan.records; ++k) {
        lines.push_back({static_cast<uint64_t>(records[k].text - text.data()), records[k].length,
                         records[k].flags & kStoredFlags});
    }
    return lines;
}

// A text of every kind of line: empty ones, long ones (steps past 255 and
// 65535), CR LF, trailing blanks and CRs, tabs, escapes, bytes from 80h up,
// NULs and caret lines (odd lines in the PC's text mode), runs of equal
// lines (uniform groups).
std::string random_text(uint32_t seed) {
    std::mt19937 random(seed);
    const std::vector<std::string> pieces = {
        "word ", "\t", "\r", " ", "\x1B[1m", "\b", "\xC3\xA9", std::string(1, '\0'), "x"};
    std::string text;
    for (int line = 0; line < 700; ++line) {
        switch (random() % 12) {
            case 0:
                text += "^TOPIC " + std::to_string(line);
                break;
            case 1:
                text += std::string(random() % 3 == 0 ? 70000 : 300, 'L');
                break;
            case 2:
                for (int run = 0; run < 130; ++run)
                    text += "same length\n";
                break;
            default:
                for (int k = static_cast<int>(random() % 8); k > 0; --k)
                    text += pieces[random() % pieces.size()];
        }
        for (int k = static_cast<int>(random() % 60); k > 0; --k)
            text += static_cast<char>('a' + random() % 26);
        text += random() % 4 == 0 ? "  \r\n" : random() % 3 == 0 ? "\r\n" : "\n";
    }
    return text;
}

class LineTableTest : public PcTest {
  protected:
    PcConfig config() const override { return PcConfig{.heap_budget_bytes = 2ull << 30}; }
    void TearDown() override {
        table.release();
        PcTest::TearDown();
    }

    // The table of text taken in pieces cut at these places (each moved on
    // to the next line's start), each piece grouped beside when asked.
    void take_in_pieces(const std::string& text, TextMode mode, std::vector<uint64_t> edges,
                        bool grouped) {
        table.release();
        table.set_text(text.data());
        edges.push_back(text.size());
        std::sort(edges.begin(), edges.end());
        uint64_t from = 0;
        for (uint64_t edge : edges) {
            uint64_t to = std::max(from, std::min<uint64_t>(edge, text.size()));
            if (to > from && to < text.size()) {
                const size_t lf = text.find('\n', to - 1);
                to = lf == std::string::npos ? text.size() : lf + 1;
            }
            ScannedRange range;
            scan_range(text.data(), from, to, to == text.size(), {mode, UINT32_MAX}, range);
            if (grouped) group_lines(range.lines, table.size());
            ASSERT_TRUE(table.append(range.lines, 0, range.lines.size()));
            from = to;
        }
    }

    void expect_records(const std::string& text, const std::vector<Record>& expected) {
        ASSERT_EQ(table.size(), expected.size());
        const auto record_of = [&](const LineFacts& facts) {
            return Record{static_cast<uint64_t>(facts.text - text.data()), facts.length,
                          facts.flags};
        };
        for (uint64_t line = 0; line < expected.size(); ++line) {
            ASSERT_EQ(record_of(table.facts(line)), expected[line]) << "line " << line;
            ASSERT_EQ(table.start(line), expected[line].start) << "line " << line;
        }
        if (expected.empty()) return;
        LineTable::Walk forward(table, 0);
        LineTable::Walk back(table, expected.size() - 1);
        for (uint64_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(record_of(forward.facts()), expected[k]) << "forward, line " << k;
            ASSERT_EQ(record_of(back.facts()), expected[expected.size() - 1 - k])
                << "back, line " << expected.size() - 1 - k;
            if (k + 1 < expected.size()) {
                forward.next();
                back.prev();
            }
        }
    }

    LineTable table;
};

struct Modes {
    TextMode mode;
    const char* name;
};

class EveryMode : public LineTableTest, public testing::WithParamInterface<Modes> {};

}  // namespace

TEST_P(EveryMode, TellsTheLinesOfOneScanWhateverThePieces) {
    const TextMode mode = GetParam().mode;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        const std::string text = random_text(seed);
        const std::vector<Record> expected = records_of(text, mode);
        std::mt19937 random(seed);
        for (int round = 0; round < 12; ++round) {
            std::vector<uint64_t> edges;
            for (int k = static_cast<int>(random() % 40); k > 0; --k)
                edges.push_back(random() % (text.size() + 2));
            // A piece that ends where a group of the table does, or a block of the scan.
            if (expected.size() > 128) edges.push_back(expected[128].start);
            edges.push_back(64 * (random() % (text.size() / 64)));
            for (bool grouped : {false, true}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                             (grouped ? ", grouped" : ""));
                take_in_pieces(text, mode, edges, grouped);
                expect_records(text, expected);
            }
        }
    }
}

TEST_P(EveryMode, LinesPoppedAndTakenAgainAreAsBefore) {
    const TextMode mode = GetParam().mode;
    const std::string text = random_text(9);
    const std::vector<Record> expected = records_of(text, mode);
    take_in_pieces(text, mode, {text.size() / 3, 2 * text.size() / 3}, true);
    for (const uint64_t keep :
         {expected.size() - 1, expected.size() - 64, uint64_t{200}, uint64_t{0}}) {
        while (table.size() > keep)
            table.pop_last();
        expect_records(text, std::vector<Record>(expected.begin(), expected.begin() + keep));
    }
    ScannedRange rest;
    scan_range(text.data(), 0, text.size(), true, {mode, UINT32_MAX}, rest);
    ASSERT_TRUE(table.append(rest.lines, 0, rest.lines.size()));
    expect_records(text, expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryMode,
                         testing::Values(Modes{TextMode::pc, "PcTextMode"},
                                         Modes{TextMode::every_byte, "EveryByte"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineTableTest, ATextCutShortCutsTheLinesThatReachedPastIt) {
    const std::string text = "first line\nsecond line\nthird line\n";
    take_in_pieces(text, TextMode::every_byte, {}, false);
    table.cut_at(15);
    EXPECT_EQ(table.facts(0).length, 10u);
    EXPECT_EQ(table.facts(1).length, 4u) << "second ends at the cut";
    EXPECT_EQ(table.facts(2).length, 0u);
}

TEST_F(LineTableTest, CostsAByteAndAQuarterALineOfShortLines) {
    std::string text;
    for (int n = 0; text.size() < (4u << 20); ++n)
        text += "line " + std::to_string(n) + std::string(static_cast<size_t>(n % 7), '.') + "\n";
    const uint64_t before = far_heap_used_bytes();
    take_in_pieces(text, TextMode::every_byte, {text.size() / 2}, true);
    EXPECT_LE(far_heap_used_bytes() - before, table.size() * 5 / 4 + 64 * 1024);
}

namespace {

// The memory the machine has free for a test, from /proc/meminfo.
uint64_t available_bytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    uint64_t kib = 0;
    while (meminfo >> name >> kib) {
        if (name == "MemAvailable:") return kib * 1024;
        meminfo.ignore(256, '\n');
    }
    return 0;
}

}  // namespace

// 2^32 + 2^20 empty lines (1 GiB of group heads): their places and starts
// go on past 2^32, one by one and by walks over the edge.
TEST_F(LineTableTest, NumbersLinesPast2To32) {
    constexpr uint64_t kPiece = uint64_t{1} << 20;
    constexpr uint64_t kLines = (uint64_t{1} << 32) + kPiece;
    if (available_bytes() < (uint64_t{4} << 30)) GTEST_SKIP() << "needs 4 GiB of free memory";
    // The text is address space only: empty lines are told by their steps.
    void* text =
        mmap(nullptr, kLines + 1, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(text, MAP_FAILED);
    table.set_text(static_cast<const char*>(text));
    ScannedLines lines;
    lines.mode = TextMode::every_byte;
    for (uint32_t k = 0; k < kPiece; ++k) {
        lines.starts.push_back(k);
        lines.flags.push_back(1 << kEndBytesShift);  // its LF
    }
    lines.end = kPiece;
    group_lines(lines, 0);
    for (lines.offset = 0; lines.offset < kLines; lines.offset += kPiece) {
        ASSERT_TRUE(table.append(lines, 0, lines.size())) << lines.offset;
        for (GroupHead& head : lines.group_heads)
            head.first_start = head.first_start + kPiece;
    }
    ASSERT_EQ(table.size(), kLines);
    const uint64_t past = uint64_t{1} << 32;
    for (const uint64_t line : {past - 1, past, past + 1, kLines - 1}) {
        EXPECT_EQ(table.start(line), line);
        EXPECT_EQ(table.facts(line).text, static_cast<const char*>(text) + line);
        EXPECT_EQ(table.facts(line).length, 0u);
    }
    LineTable::Walk walk(table, past - 2);
    for (uint64_t line = past - 2; line < past + 70; ++line, walk.next())
        ASSERT_EQ(walk.facts().text, static_cast<const char*>(text) + line);
    table.pop_last();
    EXPECT_EQ(table.size(), kLines - 1);
    EXPECT_EQ(table.start(kLines - 2), kLines - 2);
    table.release();
    munmap(text, kLines + 1);
}
