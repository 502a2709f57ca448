// Topic capture: what a caret line becomes in the topic table, the line it
// leads to, the 200-slot limit, and the order after the document cycle's sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/presentation.h"

namespace {

// Small texts are loaded and the tests check the topic table that loading leaves behind, already
// sorted. A table of markers fixes what a single caret line turns into; the tests after it cover
// line numbers, a full table, the order and the count, and the last group covers topics shown as
// letters of the document's encoding. topic_in_slot reads one entry into a Topic for comparison,
// and topics_in_order walks the slots up to the first null topic. Slot numbers are therefore
// positions after the sort, not in the document.
struct Topic {
    std::string topic;
    const char* link_file;  // null when the marker names no file
    uint64_t line_no;
};

struct MarkerCase {
    const char* name;
    std::string marker;
    Topic expected;
};

const MarkerCase kMarkerCases[] = {
    {"CaretAloneIsEmptyTopic", "^", {"", nullptr, 2}},
    {"TopicIsUpperCased", "^Intro to it", {"INTRO TO IT", nullptr, 2}},
    {"LeadingBlanksStay", "^  Indented  ", {"  INDENTED", nullptr, 2}},
    {"FiftyCharactersKeepForty", "^" + std::string(50, 'a'), {std::string(40, 'A'), nullptr, 2}},
    {"BlanksAtThirtyOneToFortyAreTrimmed",
     "^" + std::string(30, 'b') + std::string(10, ' ') + "tail",
     {std::string(30, 'B'), nullptr, 2}},
    {"LinkedFileIsUpperCased", "^Keys@keys.txt", {"KEYS", "KEYS.TXT", 2}},
    {"AtSignAtTheEndGivesEmptyLink", "^Keys@", {"KEYS", "", 2}},
    {"FurtherAtSignsBelongToTheFile", "^a@b@c d", {"A", "B@C D", 2}},
};

class TopicMarker : public ViewerTest, public ::testing::WithParamInterface<MarkerCase> {};

class TopicTable : public ViewerTest {};

Topic topic_in_slot(int slot) {
    const IndexEntry& entry = topics.index_table[slot];
    // A std::string must not be built from a null pointer, so a slot without a topic reads
    // "<null>". link_file keeps its null, which means no link, while "" means an empty one.
    return {entry.topic ? entry.topic : "<null>", entry.link_file, entry.line_no};
}

std::vector<std::string> topics_in_order() {
    std::vector<std::string> in_order;
    // An empty topic is a pointer to "" and is counted; the walk ends at a null pointer or after
    // the last slot.
    for (int slot = 0; slot < kIndexSlots && topics.index_table[slot].topic; ++slot) {
        in_order.emplace_back(topics.index_table[slot].topic);
    }
    return in_order;
}

}  // namespace

TEST_P(TopicMarker, BecomesItsEntry) {
    load_document("before\n" + GetParam().marker + "\nafter\n");
    const Topic got = topic_in_slot(0);
    const Topic& want = GetParam().expected;
    EXPECT_EQ(got.topic, want.topic);
    if (want.link_file) {
        // ASSERT leaves the test here, because the next line would build a string from the
        // pointer.
        ASSERT_NE(got.link_file, nullptr);
        EXPECT_EQ(std::string(got.link_file), want.link_file);
    } else {
        EXPECT_EQ(got.link_file, nullptr);
    }
    EXPECT_EQ(got.line_no, want.line_no);
    EXPECT_EQ(document.line_total, 2u) << "a marker takes no line number";
}

INSTANTIATE_TEST_SUITE_P(TopicTable, TopicMarker, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopicTable, MarkersLeadToTheLineThatFollows) {
    // The stored lines are the blank one, "one" and "two", numbered 1 to 3, so LAST gets 4, where
    // line_by_number finds nothing.
    load_document("^FIRST\n^SECOND\n\none\n^THIRD\ntwo\n^LAST\n");
    // Sorted: FIRST, LAST, SECOND, THIRD.
    EXPECT_EQ(topic_in_slot(0).line_no, 1u) << "markers in a row lead to the same line";
    EXPECT_EQ(topic_in_slot(2).line_no, 1u) << "a blank line is a stored line";
    EXPECT_EQ(topic_in_slot(3).line_no, 3u);
    EXPECT_EQ(topic_in_slot(1).line_no, 4u) << "a marker at the end leads past the last line";
    EXPECT_FALSE(line_by_number(topic_in_slot(1).line_no));
}

TEST_F(TopicTable, KeepsTheFirst200Markers) {
    std::string content;
    // Starting at 1000 keeps every name at four digits, so byte order equals document order and
    // T1199, the 200th marker, ends up last.
    for (int n = 0; n < 201; ++n)
        content += "^T" + std::to_string(1000 + n) + "\nline\n";
    load_document(content);
    EXPECT_EQ(topics.index_last, 199);
    EXPECT_EQ(topics.index_count, 199);
    EXPECT_EQ(topics_in_order().back(), "T1199");
    EXPECT_EQ(document.line_total, 201u) << "the 201st marker is not shown either";
}

TEST_F(TopicTable, SortsByBytes) {
    load_document("^BETA\n^ ALPHA\n^9LIVES\n^alpha\n^\ntext\n");
    // A blank is 0x20, 9 is 0x39 and A is 0x41, and the empty topic comes before them all. "alpha"
    // is stored in capitals, so it stands before BETA and not after it.
    EXPECT_EQ(topics_in_order(),
              (std::vector<std::string>{"", " ALPHA", "9LIVES", "ALPHA", "BETA"}));
}

TEST_F(TopicTable, KeepsDocumentOrderForEqualTopics) {
    load_document("^SAME\none\n^OTHER\ntwo\n^SAME\nthree\n");
    EXPECT_EQ(topic_in_slot(1).line_no, 1u);
    EXPECT_EQ(topic_in_slot(2).line_no, 3u);
}

TEST_F(TopicTable, CountAfterSortHoldsTheLastSlot) {
    const struct {
        std::string content;
        // This is the last used slot and not a number of topics: three topics give 2, while none
        // and one both give 0. Whether slot 0 has a topic tells those two apart.
        uint16_t count;
    } cases[] = {{"text\n", 0}, {"^ONE\ntext\n", 0}, {"^ONE\n^TWO\n^THREE\n", 2}};
    for (const auto& [content, count] : cases) {
        free_document();
        load_document(content);
        EXPECT_EQ(topics.index_count, count) << content;
    }
}

namespace {

// The modern presentation's topics of a UTF-8 document.
class Utf8Topics : public Modern<ViewerTest> {
  protected:
    static std::vector<std::u32string> shown_in_order() {
        std::vector<std::u32string> shown;
        for (int slot = 0; slot < kIndexSlots && topics.index_table[slot].topic; ++slot)
            shown.push_back(shown_topic(topics.index_table[slot]));
        return shown;
    }
};

TEST_F(Utf8Topics, ShowInCapitalsAndSortByTheirLetters) {
    // By bytes, the accented capitals would start with 0xC3 and follow ZEBRA; here they sort
    // beside E and U. The literal is split after \xBC because the b and e of "ber" would be read
    // as further hex digits.
    load_document(
        "^Zebra\n^\xC3\x89lan\n^apple\n^\xC3\xBC"
        "ber\n^eagle\n^\xE4\xB8\xAD\xE6\x96\x87\ntext\n");
    EXPECT_EQ(shown_in_order(),
              (std::vector<std::u32string>{U"APPLE", U"EAGLE", U"\u00C9LAN", U"\u00DCBER", U"ZEBRA",
                                           U"\u4E2D\u6587"}));
}

TEST_F(Utf8Topics, KeepFortyCharactersHoweverManyBytes) {
    std::string forty_five;
    for (int n = 0; n < 45; ++n)
        forty_five += "\xC3\xA9";  // é
    // The 45 letters take 90 bytes. Forty of them, 80 bytes, must remain, where a limit counted in
    // bytes would leave 20. The topic is in slot 0 because it sorts as an E, before X.
    load_document("^" + forty_five + "\n^x\ntext\n");
    EXPECT_EQ(shown_topic(topics.index_table[0]), std::u32string(40, U'\u00C9'));
}

TEST_F(Utf8Topics, ACodePage437DocumentsTopicsShowAsItsBytes) {
    // Set before loading, because 0x9A by itself is not valid UTF-8 and stands for a letter only
    // in the code page.
    presentation.encoding = EncodingSetting::cp437;
    load_document(
        "^\x9A"
        "ber\n^alpha\ntext\n");  // Über in code page 437
    EXPECT_EQ(shown_in_order(), (std::vector<std::u32string>{U"ALPHA", U"\u00DCBER"}));
}

}  // namespace
