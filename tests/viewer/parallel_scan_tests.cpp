// The search scan split among threads finds what one thread finds: the
// first matching line from the start line on (or the nearest back from it),
// whatever the threads and the runs they take, and nothing on the other
// side of the start line; F3 and F4, Shift-F3 and Shift-F4 on a big
// document go through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/line_matcher.h"
#include "viewer/search/search.h"

namespace {

// "line N" for every N, and "needle" in the lines given.
std::string document_with_needles(int lines, const std::vector<int>& needles) {
    std::string text;
    size_t next = 0;
    for (int n = 1; n <= lines; ++n) {
        const bool needle = next < needles.size() && needles[next] == n;
        text += needle ? "a NEEDLE in line " + std::to_string(n) + "\n"
                       : "line " + std::to_string(n) + "\n";
        next += needle;
    }
    return text;
}

}  // namespace

// A scan of one way: its function, and the step one thread takes.
struct ScanWay {
    const char* name;
    std::optional<LineMatch> (*scan)(Line, const LineMatcher&, int, uint64_t);
    Line (*step)(Line);
};

class ParallelScan : public ViewerTest, public ::testing::WithParamInterface<ScanWay> {};

TEST_P(ParallelScan, FindsTheFirstMatchOnItsWayFromTheStartLineAndWhereItStands) {
    const ScanWay& way = GetParam();
    const std::vector<int> needles = {5, 6, 700, 701, 2999, 3000};
    load_document(document_with_needles(3000, needles));
    const LineMatcher matcher("needle", false);
    for (uint32_t start : {1u, 4u, 5u, 6u, 7u, 700u, 702u, 2999u, 3000u}) {
        std::optional<LineMatch> expected;
        for (Line line = line_by_number(start); line && !expected; line = way.step(line)) {
            if (line_view(line).find("NEEDLE") != std::string_view::npos)
                expected = LineMatch{line, TextRange{2, 6}};
        }
        for (int threads : {1, 2, 3, 8}) {
            for (uint64_t run : {1, 2, 7, 100, 5000}) {
                EXPECT_EQ(way.scan(line_by_number(start), matcher, threads, run), expected)
                    << "from " << start << ", " << threads << " threads, runs of " << run;
            }
        }
    }
    const LineMatcher absent("haystack", false);
    EXPECT_FALSE(way.scan(document.first_line, absent, 8, 3));
    EXPECT_FALSE(way.scan(document.last_line, absent, 8, 3));
}

INSTANTIATE_TEST_SUITE_P(Ways, ParallelScan,
                         ::testing::Values(ScanWay{"Forward", scan_lines_in_parallel, next_line},
                                           ScanWay{"Back", scan_lines_back_in_parallel, prev_line}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerTest, FindOnABigDocumentUsesEveryThreadAndFindsTheFirstMatch) {
    pc().environment["KORVANE_THREADS"] = "4";
    load_document(document_with_needles(300000, {250001, 250002, 299999}));
    host.type("needle");
    host.push_key(bios_keys::enter);
    EXPECT_EQ(line_no_of(find_first()), 250001u);
    view.cur_line = line_by_number(250001);
    EXPECT_EQ(line_no_of(find_again()), 250002u);
    view.cur_line = line_by_number(250002);
    EXPECT_EQ(line_no_of(find_again()), 299999u);
}

TEST_F(ViewerTest, FindBackOnABigDocumentUsesEveryThreadAndFindsTheNearestMatch) {
    pc().environment["KORVANE_THREADS"] = "4";
    load_document(document_with_needles(300000, {2, 49999, 50000, 250001}));
    view.cur_line = line_by_number(299000);
    host.type("needle");
    host.push_key(bios_keys::enter);
    EXPECT_EQ(line_no_of(find_back()), 250001u);
    view.cur_line = line_by_number(250001);
    EXPECT_EQ(line_no_of(find_back_again()), 50000u);
    view.cur_line = line_by_number(50000);
    EXPECT_EQ(line_no_of(find_back_again()), 49999u);
    view.cur_line = line_by_number(49999);
    EXPECT_EQ(line_no_of(find_back_again()), 2u);
}
