// The scans of a search, split among threads, find what one thread finds:
// the first matching line from the start place on (or the nearest back from
// it), whatever the threads and the runs they take, and nothing on the other
// side of the start; every line that holds the pattern, or that does not, in
// order; and nothing at all once the interrupt says stop. F3 and F4,
// Shift-F3 and Shift-F4 on a big document go through them.
#include "viewer/search/line_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "platform/system/unicode.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/search.h"

namespace {

// "line N" for every N, and "needle" in the lines given.
std::string document_with_needles(int lines, const std::vector<int>& needles) {
    // The needles must be in ascending order without repeats: only needles[next] is compared, so a
    // number that has already been passed would hold up those after it. NEEDLE is in capitals, so
    // that a search for "needle" finds it only when case is ignored.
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

uint64_t place_of(uint32_t line_no) {
    return line_by_number(line_no).place();
}

SearchMatcher expression_matcher(const char* typed) {
    return SearchMatcher(
        prepare_expression(characters_of_utf8(typed), SearchCase::ignore, Charset::utf8), true);
}

using SearchScan = ViewerTest;

// A scan of one way: its function, and the step one thread takes.
struct ScanWay {
    // The step walks the same way as the scan but a line at a time, which gives the test an answer
    // that owes nothing to threads or runs.
    const char* name;
    ScanOutcome (*scan)(ScanThreads, const LineSeries&, uint64_t, const SearchMatcher&,
                        ScanInterrupt);
    Line (*step)(Line);
};

class ParallelScan : public ViewerTest, public ::testing::WithParamInterface<ScanWay> {};

// Compares the scan with a plain walk for each start, number of threads, run length and kind of
// matcher. A thread may come upon a later match before another has reached the nearer one, and the
// result must still be the nearer.
TEST_P(ParallelScan, FindsTheFirstMatchOnItsWayFromTheStartLineAndWhereItStands) {
    const ScanWay& way = GetParam();
    // Neighbouring pairs near the start, in the middle and at the very end make a scan that
    // returns the wrong one of two close matches show up. The starts below lie before, on and
    // after them.
    const std::vector<int> needles = {5, 6, 700, 701, 2999, 3000};
    load_document(document_with_needles(3000, needles));
    const SearchMatcher literal(LineMatcher("needle", false));
    const SearchMatcher expression = expression_matcher("ne+dle");
    for (uint32_t start : {1u, 4u, 5u, 6u, 7u, 700u, 702u, 2999u, 3000u}) {
        std::optional<LineMatch> expected;
        for (Line line = line_by_number(start); line && !expected; line = way.step(line)) {
            if (line_view(line).find("NEEDLE") != std::string_view::npos)
                expected = LineMatch{line, TextRange{2, 6}};
        }
        for (int threads : {1, 2, 3, 8}) {
            // Runs of 1 make the threads take turns as often as can be; a run of 5000 is longer
            // than the document, so one run holds all of it.
            for (uint64_t run : {1, 2, 7, 100, 5000}) {
                for (const SearchMatcher* matcher : {&literal, &expression}) {
                    const ScanOutcome outcome = way.scan({threads, run}, document_series(),
                                                         place_of(start), *matcher, nullptr);
                    EXPECT_EQ(outcome.match, expected)
                        << "from " << start << ", " << threads << " threads, runs of " << run;
                }
            }
        }
    }
    const SearchMatcher absent(LineMatcher("haystack", false));
    // Places 0 and 2999 are the two ends, so whichever way the scan goes, one of these calls
    // covers the whole document.
    EXPECT_FALSE(way.scan({8, 3}, document_series(), 0, absent, nullptr).match);
    EXPECT_FALSE(way.scan({8, 3}, document_series(), 2999, absent, nullptr).match);
}

INSTANTIATE_TEST_SUITE_P(Ways, ParallelScan,
                         ::testing::Values(ScanWay{"Forward", scan_forward_on, next_line},
                                           ScanWay{"Back", scan_back_on, prev_line}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchScan, ScanStartsAtTheGivenPlaceNeverWrapsAndTellsWhereTheTextStands) {
    load_document("needle one\nhay\na needle, the NEEDLE two\nhay\n");
    const SearchMatcher blind(LineMatcher("needle", false));
    const LineSeries lines = document_series();
    EXPECT_EQ(scan_forward(lines, 0, blind).match, (LineMatch{lines.at(0), {0, 6}}));
    // From place 1 the match on place 0 lies behind and is passed over, and the first of the two
    // texts on place 2 is reported.
    EXPECT_EQ(scan_forward(lines, 1, blind).match, (LineMatch{lines.at(2), {2, 6}}));
    // With case respected, "needle" at offset 2 does not count, and the match is the one in
    // capitals at offset 14.
    EXPECT_EQ(scan_forward(lines, 1, SearchMatcher(LineMatcher("NEEDLE", true))).match,
              (LineMatch{lines.at(2), {14, 6}}));
    // Place 3 is the last line and has no match, and place 4 is just past the end. Neither scan
    // goes round to the top, and an empty series gives no match.
    EXPECT_FALSE(scan_forward(lines, 3, blind).match);
    EXPECT_FALSE(scan_forward(lines, 4, blind).match);
    EXPECT_FALSE(scan_forward(LineSeries{}, 0, blind).match);
}

// An empty pattern matches at offset 0 with length 0. Ignoring case, it passes over the two empty
// lines to "text" at place 2; respecting case, it stops at the empty line at place 0.
TEST_F(SearchScan, ScanWithAnEmptyCaseBlindPatternSkipsEmptyLines) {
    load_document("\n\ntext\n\n");
    const LineSeries lines = document_series();
    EXPECT_EQ(scan_forward(lines, 0, SearchMatcher(LineMatcher("", false))).match,
              (LineMatch{lines.at(2), {0, 0}}));
    EXPECT_EQ(scan_forward(lines, 0, SearchMatcher(LineMatcher("", true))).match,
              (LineMatch{lines.at(0), {0, 0}}));
    EXPECT_FALSE(scan_forward(lines, 3, SearchMatcher(LineMatcher("", false))).match);
}

TEST_F(SearchScan, ScanGoesOverTheLinesASeriesPicked) {
    load_document(document_with_needles(100, {10, 20, 30, 40}));
    const std::vector<uint64_t> picked = {0, 19, 29, 50};
    const LineSeries series{picked.size(), picked};
    const SearchMatcher needle(LineMatcher("needle", false));
    EXPECT_EQ(scan_forward(series, 0, needle).match->line, line_by_number(20));
    EXPECT_EQ(scan_forward(series, 2, needle).match->line, line_by_number(30));
    EXPECT_FALSE(scan_forward(series, 3, needle).match);
    EXPECT_EQ(scan_back(series, 3, needle).match->line, line_by_number(30));
}

TEST_F(SearchScan, PickingFindsEveryLineThatHoldsThePatternOrNot) {
    std::vector<int> needles;
    for (int n = 3; n <= 20000; n += 7)
        needles.push_back(n);
    load_document(document_with_needles(20000, needles));
    std::vector<uint64_t> holding;
    std::vector<uint64_t> lacking;
    for (uint64_t place = 0; place < 20000; ++place)
        ((place + 1) % 7 == 3 ? holding : lacking).push_back(place);
    const SearchMatcher literal(LineMatcher("needle", false));
    const SearchMatcher expression = expression_matcher("n[e]+dle");
    for (const SearchMatcher* matcher : {&literal, &expression}) {
        // One thread with a single run, then runs that do not divide 20000 evenly (3 leaves a last
        // run of 2 lines), then 40 runs among 7 threads. The places must come out in ascending
        // order each time, whichever thread ends first.
        for (ScanThreads threads :
             {ScanThreads{1, 20000}, ScanThreads{4, 3}, ScanThreads{7, 500}}) {
            EXPECT_EQ(pick_lines_on(threads, document_series(), 0, *matcher, true).places, holding);
            EXPECT_EQ(pick_lines_on(threads, document_series(), 0, *matcher, false).places,
                      lacking);
        }
    }
    const std::vector<uint64_t> later(holding.end() - 3, holding.end());
    EXPECT_EQ(pick_lines(document_series(), 19980, expression, true).places, later);
}

// Kept outside the test because the interrupt below captures nothing.
int interrupt_asked = 0;

TEST_F(SearchScan, AnInterruptStopsAScanWithNothingFound) {
    load_document(document_with_needles(1000, {999}));
    // Says no twice and yes the third time.
    const ScanInterrupt after_two_runs = [] { return ++interrupt_asked > 2; };
    const SearchMatcher needle(LineMatcher("needle", false));
    interrupt_asked = 0;
    const ScanOutcome stopped =
        scan_forward_on({1, 10}, document_series(), 0, needle, after_two_runs);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.match);
    EXPECT_EQ(interrupt_asked, 3);
    // The caller's thread asks before the first run it takes, however many
    // runs the others have taken by then.
    const PickedLines picked =
        pick_lines_on({3, 10}, document_series(), 0, needle, true, [] { return true; });
    EXPECT_TRUE(picked.stopped);
    EXPECT_TRUE(picked.places.empty());
    const ScanOutcome went_on =
        scan_forward_on({4, 10}, document_series(), 0, needle, [] { return false; });
    EXPECT_TRUE(went_on.match);
}

TEST_F(ViewerTest, FindOnABigDocumentUsesEveryThreadAndFindsTheFirstMatch) {
    // Set before the first search, so that the scans run on four threads whatever the machine has.
    pc().environment["KORVANE_THREADS"] = "4";
    load_document(document_with_needles(300000, {250001, 250002, 299999}));
    // The pattern and ENTER are queued first, as find_first reads them from the keyboard. The
    // repeated searches below need no more keys.
    host.type("needle");
    host.push_key(bios_keys::enter);
    EXPECT_EQ(line_no_of(find_first()), 250001u);
    // The test moves the current line to the match itself. The next search must begin after that
    // line, or it would find 250001 again.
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

}  // namespace
