// A big document in the modern presentation: its first screen shows once
// its lines are counted, #REC> while the rest is counted beside the
// program, and the commands that need the rest wait for it with their sign
// on the key bar's row (End, a share, a line past the counted ones, a
// search forward), while every other key works at once, stops a wait and
// does its own work (ESC only stops it); the classic presentation counts
// every line before it shows. The count is held here, so that
// what goes on while it runs is seen whatever the machine's speed.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/count_waits.h"
#include "viewer/document/document_input.h"
#include "viewer/document/line_index.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/layout.h"
#include "viewer/screens/screen_paint.h"
#include "viewer/screens/shown_lines.h"
#include "viewer/screens/view_state.h"
#include "viewer/search/filter_view.h"
#include "viewer/search/pattern_search.h"
#include "viewer/search/search.h"

namespace {

// Some 8 MiB of lines: counted beside the first screen, in pieces more than
// two threads run ahead of it.
constexpr int kLines = 800000;

// A fixture on two threads, its count held.
template <class Fixture>
class HeldCount : public Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        pc().environment["KORVANE_THREADS"] = "2";
        hold_counted_lines(true);
    }
    void TearDown() override {
        hold_counted_lines(false);
        Fixture::TearDown();
    }
};

class CountBeside : public HeldCount<Modern<ViewerTest>> {
  protected:
    void show_big_document(const std::string& last_line = "the last line") {
        show_document(uneven_lines(kLines - 1) + last_line + "\n");
    }
    // The count let go and taken in to its end.
    void count_all() {
        hold_counted_lines(false);
        finish_counting();
    }
    std::string key_bar_text() { return row_text(key_bar_row(), 0, 43); }
};

class CountBesideTheLoop : public HeldCount<Modern<ProgramTest>> {};
class ClassicCount : public HeldCount<ProgramTest> {};

}  // namespace

TEST_F(CountBeside, FirstScreenShowsWhileTheRestIsCounted) {
    show_big_document();
    ASSERT_TRUE(lines_being_counted());
    EXPECT_GE(document.line_total, static_cast<uint64_t>(text_row_count()));
    EXPECT_LT(document.line_total, static_cast<uint64_t>(kLines));
    EXPECT_EQ(row_text(0, 15, 5), "#REC>");
    EXPECT_EQ(row_text(1, 0, 8), "line 1. ");

    count_all();
    paint_status();
    EXPECT_FALSE(lines_being_counted());
    EXPECT_EQ(document.line_total, static_cast<uint64_t>(kLines));
    EXPECT_EQ(row_text(0, 15, 11), "#REC=" + std::to_string(kLines));
    EXPECT_EQ(std::string(line_view(document.last_line)), "the last line");
    EXPECT_EQ(std::string(line_view(line_by_number(kLines / 2))),
              "line " + std::to_string(kLines / 2) + std::string(kLines / 2 % 7, '.'));
}

TEST_F(CountBeside, EndWaitsForTheCountWithItsSignThenShowsTheLastLines) {
    show_big_document();
    EXPECT_FALSE(end_or_wait());
    EXPECT_EQ(key_bar_text(), "Counting the lines to the end (a key stops)");
    EXPECT_FALSE(resume_count_wait()) << "nothing more is counted while held";

    count_all();
    EXPECT_TRUE(resume_count_wait());
    EXPECT_FALSE(view.count_wait);
    paint_window();
    EXPECT_EQ(view.bottom_line, document.last_line);
    EXPECT_EQ(key_bar_text().substr(0, 7), "F1=HELP");
}

struct LineWait {
    const char* name;
    const char* typed;
    bool waits;
    uint64_t line;  // where it goes, once the lines are counted
};

const LineWait kLineWaits[] = {
    {"CountedLineAtOnce", "123", false, 123},
    {"ShareWaitsForTheWhole", "50%", true, kLines / 2},
    {"LineBeyondTheCountedWaits", "700000", true, 700000},
    {"LineBeyondTheLastWaitsThenTheLast", "900000", true, kLines},
};

class CountBesideLines : public CountBeside, public testing::WithParamInterface<LineWait> {};

TEST_P(CountBesideLines, GoesToTheLineOnceItsLinesAreCounted) {
    show_big_document();
    const LineWait& wait = GetParam();
    EXPECT_EQ(line_or_wait(wait.typed), !wait.waits);
    EXPECT_EQ(view.count_wait.has_value(), wait.waits);
    if (wait.waits) {
        EXPECT_EQ(key_bar_text().substr(0, 23),
                  "Counting the lines to " + std::string(1, wait.typed[0]));
        count_all();
        EXPECT_TRUE(resume_count_wait());
    }
    EXPECT_EQ(line_no_of(view.cur_line), wait.line);
    EXPECT_EQ(view.top_line, view.cur_line);
}

INSTANTIATE_TEST_SUITE_P(Table, CountBesideLines, testing::ValuesIn(kLineWaits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountBeside, SearchForwardGoesOnInTheLinesAsTheyAreCounted) {
    show_big_document("a needle at the end");
    host.type("needle");
    host.push_key(bios_keys::enter);
    EXPECT_FALSE(find_first());
    ASSERT_TRUE(last_search.awaits_lines);
    search_waits_for_lines();
    EXPECT_EQ(key_bar_text(), "Searching the lines as they are counted (a ");

    count_all();
    EXPECT_TRUE(resume_count_wait());
    EXPECT_EQ(view.cur_line, document.last_line);
    ASSERT_TRUE(view.match_mark);
    EXPECT_EQ(view.match_mark->offset, 2u);
}

TEST_F(CountBeside, SearchThatFindsNothingSaysSoOnceEveryLineIsCounted) {
    show_big_document();
    host.type("haystack");
    host.push_key(bios_keys::enter);
    EXPECT_FALSE(find_first());
    search_waits_for_lines();
    count_all();
    EXPECT_FALSE(resume_count_wait());
    EXPECT_FALSE(view.count_wait);
    EXPECT_EQ(key_bar_text().substr(0, 16), "String not found");
}

TEST_F(CountBeside, PatternSearchThatFindsNothingSaysSoInItsOwnWords) {
    show_big_document();
    host.type("hay.*stack");
    host.push_key(bios_keys::enter);
    EXPECT_FALSE(find_pattern(SearchDirection::forward));
    ASSERT_TRUE(last_search.awaits_lines);
    search_waits_for_lines();
    count_all();
    EXPECT_FALSE(resume_count_wait());
    EXPECT_EQ(key_bar_text().substr(0, 17), "Pattern not found");
}

TEST_F(CountBeside, SearchBackwardWorksOnTheLinesCountedSoFar) {
    show_big_document();
    make_current(1000);
    host.type("line 10.");
    host.push_key(bios_keys::enter);
    EXPECT_EQ(line_no_of(find_back()), 10u);
    EXPECT_FALSE(last_search.awaits_lines);
    EXPECT_TRUE(lines_being_counted());
}

// Lines whose number starts with a 2: 2, 20 to 29, ... 200000 to 299999.
TEST_F(CountBeside, AFilterViewPicksTheLinesCountedThenJudgesThoseThatCome) {
    show_big_document();
    host.type("line 2");
    host.push_key(bios_keys::enter);
    ASSERT_TRUE(filter_lines());
    const uint64_t picked = shown_line_count();
    EXPECT_GT(picked, 0u);
    EXPECT_LT(picked, 111111u) << "the lines counted so far";

    count_all();
    filter_new_lines();
    EXPECT_EQ(shown_line_count(), 111111u);
    EXPECT_EQ(line_no_of(last_shown_line()), 299999u);
}

TEST_F(CountBeside, AFilterViewThatPicksNoLineYetWaitsForTheLinesToCome) {
    show_big_document("a needle at the end");
    host.type("needle");
    host.push_key(bios_keys::enter);
    ASSERT_TRUE(filter_lines());
    EXPECT_EQ(shown_line_count(), 0u);

    count_all();
    filter_new_lines();
    EXPECT_EQ(shown_line_count(), 1u);
    EXPECT_EQ(view.cur_line, document.last_line);
}

TEST_F(CountBesideTheLoop, AKeyStopsAWaitAndDoesItsOwnWork) {
    const std::string name = write_file("big.txt", uneven_lines(kLines));
    std::string sign;
    std::string after;
    host.before_key = [&](int keys_read) {
        if (keys_read == 1) sign = row_text(key_bar_row(), 0, 43);
        if (keys_read == 2) after = row_text(0, 0, 9);
    };
    host.push_keys({bios_keys::end, bios_keys::down, bios_keys::esc});
    EXPECT_EQ(run_korvane({name}), 0);
    EXPECT_EQ(sign, "Counting the lines to the end (a key stops)");
    EXPECT_EQ(after, "L#2      ") << "Down moved the bar at once";
}

TEST_F(CountBesideTheLoop, EscOnlyStopsAWait) {
    const std::string name = write_file("big.txt", uneven_lines(kLines));
    std::string key_bar;
    host.before_key = [&](int keys_read) {
        if (keys_read == 2) key_bar = row_text(key_bar_row(), 0, 7);
    };
    host.push_keys({bios_keys::end, bios_keys::esc, bios_keys::esc});
    EXPECT_EQ(run_korvane({name}), 0);
    EXPECT_EQ(key_bar, "F1=HELP");
    EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(CountBesideTheLoop, TheCountsThreadsEndWithTheProgram) {
    const std::string name = write_file("big.txt", uneven_lines(kLines));
    // (The thread sanitizer's own thread starts with the first thread.)
    std::thread([] {}).join();
    const int before = thread_count();
    int while_counting = 0;
    host.before_key = [&](int) { while_counting = thread_count(); };
    host.push_key(bios_keys::esc);
    EXPECT_EQ(run_korvane({name}), 0);
    EXPECT_GT(while_counting, before);
    EXPECT_EQ(thread_count(), before);
}

TEST_F(ClassicCount, EveryLineIsCountedBeforeTheFirstScreenShows) {
    const std::string name = write_file("big.txt", uneven_lines(kLines));
    std::string status;
    host.before_key = [&](int) { status = row_text(0, 15, 11); };
    host.push_key(bios_keys::esc);
    EXPECT_EQ(run_korvane({name}), 0);
    EXPECT_EQ(status, "#REC=" + std::to_string(kLines));
}
