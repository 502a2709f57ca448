// The command loop as the user drives it: what each key repaints, the
// restart through F2 and through a linked topic, and the index that opens by
// itself once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "screen/cells.h"
#include "tests/viewer/popup_fixture.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/line_store.h"
#include "viewer/view_state.h"

namespace {

using namespace bios_keys;

constexpr uint8_t kText = 0x1F;
constexpr uint8_t kBar = 0x4F;
constexpr uint8_t kTagged = 0x70;
constexpr uint8_t kStain = '#';

BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

struct RepaintCase {
    const char* name;
    std::vector<BiosKey> setup;  // pressed before the stains are made
    std::vector<BiosKey> keys;   // the key under test, and any key it waits for
    bool key_bar, text_rows, status_line;
};

const RepaintCase kRepaintCases[] = {
    {"SmallLetterP", {}, {key_for('p')}, false, false, true},
    {"CtrlEnter", {}, {ctrl_enter}, false, false, true},
    {"F5", {}, {f5}, false, false, true},
    {"Down", {}, {down}, false, false, true},
    {"Enter", {}, {enter}, false, false, true},
    {"Up", {down}, {up}, false, false, true},
    {"PageDownThatMoves", {}, {page_down}, false, true, true},
    {"PageDownAtTheEnd", {end}, {page_down}, false, false, true},
    {"PageUpThatMoves", {page_down}, {page_up}, false, true, true},
    {"PageUpAtTheTop", {}, {page_up}, false, false, true},
    {"Home", {}, {home}, false, true, true},
    {"End", {}, {end}, false, true, true},
    {"Right", {}, {right}, false, true, false},
    {"Left", {}, {left}, false, true, false},
    {"AltT", {}, {alt_t}, false, true, true},
    {"AltU", {}, {alt_u}, false, true, true},
    {"CapitalP", {}, {key_for('P')}, false, false, true},
    {"AltP", {}, {alt_p}, false, false, true},
    {"F1", {}, {f1, space}, false, false, true},
    {"F3Escaped", {}, {f3, esc}, false, false, true},
    {"F4WithoutPattern", {}, {f4}, false, false, true},
    {"F10", {}, {f10}, true, true, true},
    {"AltG", {}, {alt_g, space}, false, true, true},
    {"AltIWithoutTopics", {}, {alt_i}, false, true, true},
};

class KeyRepaint : public ViewerTest, public ::testing::WithParamInterface<RepaintCase> {};

// A cell that no paint of the loop leaves alone: row 0 (status line), row 5
// (a text row) and row 24 (key bar), each at column 79, where they are blank.
constexpr int kStainedRows[] = {24, 5, 0};

}  // namespace

TEST_P(KeyRepaint, RepaintsTheStepsThatTheKeyNames) {
    const RepaintCase& key_case = GetParam();
    use_probe();
    for (BiosKey key : key_case.setup)
        probe.push_key(key);
    for (BiosKey key : key_case.keys)
        probe.push_key(key);
    probe.push_key(esc);
    const int stain_at = static_cast<int>(key_case.setup.size());
    const int look_at = stain_at + static_cast<int>(key_case.keys.size());
    bool repainted[3] = {};
    probe.before_key = [&](int keys_read) {
        if (keys_read == stain_at) {
            for (int row : kStainedRows)
                put_char(row, 79, 0x07, kStain);
        }
        if (keys_read == look_at) {
            for (int i = 0; i < 3; ++i)
                repainted[i] = char_at(kStainedRows[i], 79) != kStain;
        }
    };

    EXPECT_EQ(run_korvane({write_file("doc.txt", numbered_lines(60))}), 0);
    EXPECT_EQ(repainted[0], key_case.key_bar) << "key bar";
    EXPECT_EQ(repainted[1], key_case.text_rows) << "text rows";
    EXPECT_EQ(repainted[2], key_case.status_line) << "status line";
}

INSTANTIATE_TEST_SUITE_P(CommandLoop, KeyRepaint, ::testing::ValuesIn(kRepaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class LoopTest : public ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        use_probe();
    }
    // Runs the program on the keys pushed so far, these keys and an ESC,
    // keeping the screen as it was when the ESC was read.
    int run_then_look(const std::string& document, std::vector<BiosKey> keys) {
        for (BiosKey key : keys)
            probe.push_key(key);
        const int look_at = static_cast<int>(probe.keys_left());
        probe.push_key(esc);
        probe.before_key = [this, look_at](int keys_read) {
            if (keys_read == look_at) look();
        };
        return run_korvane({document});
    }
    void look() {
        rows.clear();
        attrs.clear();
        for (int row = 0; row < 25; ++row) {
            rows.push_back(row_text(row));
            attrs.push_back(attr_at(row, 0));
        }
    }
    void type_name(const std::string& name) {
        probe.push_key(ctrl_end);
        probe.type(name);
    }

    std::vector<std::string> rows;
    std::vector<uint8_t> attrs;  // of column 0
};

}  // namespace

TEST_F(LoopTest, EscEndsWithCodeZero) {
    EXPECT_EQ(run_then_look(write_file("doc.txt", numbered_lines(3)), {}), 0);
    EXPECT_EQ(rows[1].substr(0, 6), "line 1");
    EXPECT_EQ(rows[24].substr(0, 7), "F1=HELP");
}

TEST_F(LoopTest, NewFileRestartsCountsButKeepsOffsetAndTagging) {
    const std::string first = write_file("first.txt", numbered_lines(40));
    const std::string second = write_file("second.txt", numbered_lines(10));
    probe.push_keys({down, down, down, down, alt_t, right, f2});
    type_name(second);
    probe.push_key(enter);

    EXPECT_EQ(run_then_look(first, {}), 0);
    EXPECT_EQ(rows[0].substr(0, 25), "L#1      C#5   #REC=10   ");
    EXPECT_EQ(rows[0].substr(30, 36), upper_cased(second).substr(0, 36));
    EXPECT_EQ(rows[0].substr(66, 3), "TAG");
    EXPECT_EQ(rows[1].substr(0, 2), "1 ");
    EXPECT_EQ(attrs[1], kBar);
    EXPECT_EQ(tag_anchor, 5u);
}

TEST_F(LoopTest, NewFileWithTheSameUpperCasedNameReloads) {
    const std::string document = write_file("doc.txt", numbered_lines(30));
    EXPECT_EQ(run_then_look(document, {down, down, alt_t, f2, enter, down}), 0);
    EXPECT_EQ(rows[0].substr(0, 25), "L#2      C#0   #REC=30   ");
    EXPECT_EQ(rows[2].substr(0, 6), "line 2");
    EXPECT_FALSE(is_tagged(line_by_number(3))) << "the reloaded lines start untagged";
    EXPECT_TRUE(is_tagged(line_by_number(2))) << "tagging went on with the old anchor";
}

TEST_F(LoopTest, NewFileEscapedEndsWithTheDocumentReleased) {
    probe.push_keys({f2, esc});
    EXPECT_EQ(run_korvane({write_file("doc.txt", numbered_lines(3))}), 0);
    EXPECT_EQ(first_line, nullptr);
    EXPECT_EQ(probe.keys_left(), 0u);
}

TEST_F(LoopTest, IndexShowsTheTopicsOverTheFirstScreen) {
    probe.push_keys({esc, esc});
    probe.before_key = [this](int keys_read) {
        if (keys_read == 0) look();
    };
    EXPECT_EQ(run_korvane({write_file("doc.txt", "^ONE\ntext\n^TWO\nmore\n")}), 0);
    EXPECT_NE(rows[16].find("DOCUMENT INDEX"), std::string::npos);
    EXPECT_EQ(rows[17].substr(1, 4), "ONE ");
    EXPECT_EQ(rows[1].substr(0, 5), "text ");
    EXPECT_EQ(rows[0].substr(0, 3), "L#1");
}

TEST_F(LoopTest, IndexStaysClosedWithOneTopic) {
    EXPECT_EQ(run_then_look(write_file("doc.txt", "^ONE\ntext\n"), {}), 0);
    EXPECT_EQ(rows[16].find("DOCUMENT INDEX"), std::string::npos);
    EXPECT_TRUE(index_on_start);
}

TEST_F(LoopTest, IndexOpensByItselfForTheFirstDocumentWithTopicsOnly) {
    const std::string plain = write_file("plain.txt", "plain\n");
    const std::string topics = write_file("topics.txt", "^A\n^B\n^C\ntext\n");
    const std::string later = write_file("later.txt", "^X\n^Y\nlater\n");
    probe.push_key(f2);
    type_name(topics);
    probe.push_key(enter);
    int index_seen_at = -1;
    probe.before_key = [&](int keys_read) {
        if (index_seen_at < 0 && row_text(16).find("DOCUMENT INDEX") != std::string::npos) {
            index_seen_at = keys_read;
        }
    };
    const int after_topics = static_cast<int>(probe.keys_left());
    probe.push_keys({esc, f2});
    type_name(later);
    probe.push_keys({enter, esc});

    EXPECT_EQ(run_korvane({plain}), 0);
    EXPECT_EQ(index_seen_at, after_topics);
    EXPECT_EQ(std::string(line_view(first_line)), "later");
}

TEST_F(LoopTest, IndexWithoutTopicsPutsTheCurrentLineOnTheFirstRow) {
    EXPECT_EQ(run_then_look(write_file("doc.txt", numbered_lines(30)), {down, down, alt_i}), 0);
    EXPECT_EQ(rows[1].substr(0, 7), "line 3 ");
    EXPECT_EQ(attrs[1], kBar);
    EXPECT_EQ(rows[2].substr(0, 7), "line 4 ");
}

TEST_F(LoopTest, IndexLeftWithEscPutsTheCurrentLineOnTheFirstRow) {
    const std::string content = "^A\n^B\n" + numbered_lines(30);
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {esc, down, down, alt_i, esc}), 0);
    EXPECT_EQ(rows[1].substr(0, 7), "line 3 ");
    EXPECT_EQ(attrs[1], kBar);
}

TEST_F(LoopTest, ChosenTopicBecomesTheFirstRow) {
    const std::string content = numbered_lines(30) + "^ZED\n^MIDDLE\n" + numbered_lines(3);
    // Sorted: MIDDLE, ZED, both leading to line 31; Down, Enter picks ZED.
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {down, enter}), 0);
    EXPECT_EQ(rows[0].substr(0, 8), "L#31    ");
    EXPECT_EQ(rows[1].substr(0, 7), "line 1 ");
    EXPECT_EQ(attrs[1], kBar);
}

TEST_F(LoopTest, LinkedTopicOpensItsFile) {
    const std::string other = write_file("other.txt", numbered_lines(7));
    const std::string content = "^OTHER@" + other + "\n^SECOND\nhere\n";
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {enter}), 0);
    EXPECT_EQ(rows[0].substr(0, 25), "L#1      C#0   #REC=7    ");
    EXPECT_EQ(rows[0].substr(30, 36), upper_cased(other).substr(0, 36));
    EXPECT_EQ(rows[1].substr(0, 7), "line 1 ");
}

TEST_F(LoopTest, LinkedTopicWithoutFileIsIgnored) {
    const std::string content = "^GONE@" + scratch_dir + "/gone.txt\n^EMPTY@\nhere\n";
    // EMPTY sorts first: an empty linked name matches no file either.
    EXPECT_EQ(run_then_look(write_file("doc.txt", content), {enter, alt_i, down, enter}), 0);
    EXPECT_EQ(rows[1].substr(0, 5), "here ");
    EXPECT_EQ(rows[0].substr(15, 10), "#REC=1    ");
    EXPECT_FALSE(link_pending);
}

TEST_F(LoopTest, FoundLineHeadsTheWindow) {
    probe.push_key(f3);
    probe.type("LINE 17");
    probe.push_key(enter);
    EXPECT_EQ(run_then_look(write_file("doc.txt", numbered_lines(40)), {}), 0);
    EXPECT_EQ(rows[1].substr(0, 8), "line 17 ");
    EXPECT_EQ(attrs[1], kBar);
}

TEST_F(LoopTest, TaggedCurrentLineShowsTagColour) {
    EXPECT_EQ(run_then_look(write_file("doc.txt", numbered_lines(5)), {alt_t, down}), 0);
    EXPECT_EQ(attrs[1], kTagged);
    EXPECT_EQ(attrs[2], kTagged);
    EXPECT_EQ(attrs[3], kText);
}
