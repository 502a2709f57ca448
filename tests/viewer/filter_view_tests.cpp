// The filter view through the whole program: &pattern shows only the lines
// it matches, with their own numbers and their count, FILTERED on the status
// line; moves, searches, going to a line, tagging and printing work inside
// it; &!pattern shows the others, & alone the whole document again on the
// line that was current; a bad pattern is said and kept; wrapped and
// numbered rows are the shown lines'; a stream's and a followed file's lines
// are judged as they come; a document read again keeps its view.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

constexpr int kPromptEdgeRow = 23;

BiosKey key_for(char ch) {
    return *bios_key_for_char(static_cast<uint8_t>(ch));
}

// 60 lines; every fifth says ERROR, the others INFO.
std::string log_lines() {
    std::string text;
    for (int n = 1; n <= 60; ++n)
        text += (n % 5 == 0 ? "ERROR line " : "INFO line ") + std::to_string(n) + "\n";
    return text;
}

class FilterView : public Modern<ProgramTest> {
  protected:
    void SetUp() override {
        Modern<ProgramTest>::SetUp();
        host.before_key = [this](int) {
            screens.push_back({row_text(0), row_text(1), row_text(2), row_text(kPromptEdgeRow)});
            const size_t call = screens.size() - 1;
            if (call < steps.size() && steps[call]) steps[call]();
        };
    }
    void filter(const std::string& typed) {
        host.push_key(key_for('&'));
        host.push_key(ctrl_end);
        host.type(typed);
        host.push_key(enter);
    }
    void view(const std::string& text = log_lines()) {
        run_korvane_until_keys_run_out({write_file("doc.txt", text)});
    }
    static std::string status() { return row_text(0); }
    // The screen once the keys pushed so far have done their work: its
    // place in screens.
    size_t now() const { return host.keys_left(); }
    // Runs before the next key pushed is read.
    void before_next_key(std::function<void()> step) {
        steps.resize(now() + 1);
        steps[now()] = std::move(step);
    }
    std::string line_shown(size_t at) const { return screens.at(at)[0].substr(0, 7); }

    // Rows 0, 1, 2 and the prompt's edge at each key read.
    std::vector<std::vector<std::string>> screens;
    std::vector<std::function<void()>> steps;
};

TEST_F(FilterView, ShowsOnlyTheMatchingLinesWithTheirOwnNumbers) {
    host.push_key(down);
    filter("ERROR");
    view();
    EXPECT_EQ(status().substr(0, 25), "L#5      C#0   #REC=12   ");
    EXPECT_NE(status().find("FILTERED"), std::string::npos);
    EXPECT_TRUE(text_row_is(1, "ERROR line 5", 0x4F));
    EXPECT_EQ(row_text(2, 0, 13), "ERROR line 10");
    EXPECT_EQ(row_text(12, 0, 13), "ERROR line 60");
    EXPECT_NE(row_text(13).find("end-of-file"), std::string::npos);
}

TEST_F(FilterView, ABlankAtTheEndOfThePatternCounts) {
    filter("O ");
    view();
    EXPECT_EQ(status().substr(0, 25), "L#1      C#0   #REC=48   ") << "INFO, not ERROR";
}

TEST_F(FilterView, MovesSearchesAndGoingToALineStayInsideIt) {
    filter("ERROR");
    host.push_keys({down, down});
    const size_t down_twice = now();
    host.push_key(end);
    const size_t at_end = now();
    host.push_key(alt_l);
    host.type("33");
    host.push_key(enter);
    const size_t line_33 = now();
    host.push_key(alt_l);
    host.type("50%");
    host.push_key(enter);
    const size_t half = now();
    host.push_key(key_for('/'));
    host.type("INFO");
    host.push_key(enter);
    const size_t info = now();
    host.push_key(key_for('/'));
    host.push_key(ctrl_end);
    host.type("line 4");
    host.push_key(enter);
    const size_t line_4 = now();
    host.push_key(key_for('n'));
    const size_t again = now();
    view();
    EXPECT_EQ(line_shown(down_twice), "L#15   ");
    EXPECT_EQ(line_shown(at_end), "L#5    ") << "the first line of the last page";
    EXPECT_EQ(line_shown(line_33), "L#35   ") << "33 is not shown; the next line is";
    EXPECT_EQ(line_shown(half), "L#30   ") << "the view's sixth line of twelve";
    EXPECT_EQ(line_shown(info), "L#30   ") << "INFO is in no line the view shows";
    EXPECT_EQ(line_shown(line_4), "L#40   ");
    EXPECT_EQ(line_shown(again), "L#45   ");
}

TEST_F(FilterView, TagsAndPrintsTheLinesItShows) {
    filter("ERROR");
    host.push_keys({alt_t, down, down, alt_t, alt_p, key_for('P')});
    view();
    EXPECT_EQ(
        host.printer(), "ERROR line 5\nERROR line 10\nERROR line 15\n" + [] {
            std::string all;
            for (int n = 5; n <= 60; n += 5)
                all += "ERROR line " + std::to_string(n) + "\n";
            return all;
        }());
}

TEST_F(FilterView, NotMatchingAndTheWholeDocumentAgainOnTheCurrentLine) {
    filter("!INFO");
    const size_t not_info = now();
    host.push_keys({down, down});  // line 15
    filter("");
    view();
    EXPECT_EQ(screens.at(not_info)[0].substr(0, 25), "L#5      C#0   #REC=12   ");
    EXPECT_EQ(status().substr(0, 25), "L#15     C#0   #REC=60   ");
    EXPECT_EQ(status().find("FILTERED"), std::string::npos);
    EXPECT_EQ(row_text(1, 0, 13), "ERROR line 15");
    EXPECT_EQ(row_text(2, 0, 12), "INFO line 16");
}

TEST_F(FilterView, ABadPatternIsSaidAndNothingChanges) {
    filter("ERR(OR");
    host.push_key(esc);
    view();
    ASSERT_GE(screens.size(), 2u);
    EXPECT_NE(screens[screens.size() - 2][3].find("[unmatched ( at column 4]"), std::string::npos);
    EXPECT_EQ(status().substr(0, 25), "L#1      C#0   #REC=60   ");
}

TEST_F(FilterView, APatternThatMatchesNoLineChangesNothing) {
    filter("WARNING");
    view();
    EXPECT_EQ(status().substr(0, 25), "L#1      C#0   #REC=60   ");
    EXPECT_EQ(row_text(24, 0, 17), "Pattern not found");
}

TEST_F(FilterView, EscWhileTheLinesAreJudgedChangesNothing) {
    host.push_key(key_for('&'));
    host.type("ERROR");
    host.push_key(enter);
    host.push_key_while_busy(esc);
    view();
    EXPECT_EQ(status().substr(0, 25), "L#1      C#0   #REC=60   ");
}

TEST_F(FilterView, AStreamsLinesAreJudgedAsTheyCome) {
    int pipe_ends[2] = {-1, -1};
    ASSERT_EQ(pipe(pipe_ends), 0);
    const std::string first = "ERROR one\nINFO two\nERROR thr";
    ASSERT_EQ(write(pipe_ends[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    const std::string rest = "ee\nINFO four\nERROR five\n";
    // Written once the view is made, where the script waits for it.
    filter("ERROR");
    const size_t made = now();
    before_next_key([&] {
        ASSERT_EQ(write(pipe_ends[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        close(pipe_ends[1]);
    });
    host.push_wait_for_event();
    host.push_key(end);
    run_korvane_until_keys_run_out({"/dev/fd/" + std::to_string(pipe_ends[0])});
    // The last line, without its line end yet, waits to be whole; #REC>
    // while more may come.
    EXPECT_EQ(screens.at(made)[0].substr(0, 25), "L#1      C#0   #REC>1    ");
    EXPECT_EQ(with_end_seen(status().substr(0, 25)), "L#1      C#0   #REC=3    ");
    EXPECT_EQ(row_text(2, 0, 11), "ERROR three");
    EXPECT_EQ(row_text(3, 0, 10), "ERROR five");
}

TEST_F(FilterView, WrappedAndNumberedRowsAreTheShownLinesOnly) {
    // Every ERROR line takes two rows of the 77 beside the numbers.
    std::string text;
    for (int n = 1; n <= 60; ++n) {
        text += n % 5 == 0 ? "ERROR line " + std::to_string(n) + " " + std::string(100, 'x')
                           : "INFO line " + std::to_string(n);
        text += "\n";
    }
    host.push_keys({key_for('#'), alt_w});
    filter("ERROR");
    const size_t made = now();
    host.push_keys({down, down});
    const size_t down_twice = now();
    host.push_key(page_down);
    const size_t paged = now();
    host.push_key(end);
    view(text);
    const auto rows_at = [&](size_t at) {
        const std::vector<std::string>& rows = screens.at(at);
        return std::vector<std::string>{rows[0].substr(0, 25), rows[1].substr(0, 19),
                                        rows[2].substr(0, 6), rows[3].substr(0, 19)};
    };
    EXPECT_EQ(rows_at(made),
              (std::vector<std::string>{"L#5      C#0   #REC=12   ", " 5 ERROR line 5 xxx",
                                        "   xxx", "60 ERROR line 60 xx"}));
    EXPECT_EQ(rows_at(down_twice)[0], "L#15     C#0   #REC=12   ");
    EXPECT_EQ(rows_at(paged)[0], "L#60     C#0   #REC=12   ");
    EXPECT_EQ(rows_at(paged)[1], "60 ERROR line 60 xx") << "the last row of the page before";
    // The last screenful: line 5's second row on top, line 60's last below.
    EXPECT_EQ(row_text(1, 0, 6), "   xxx");
    EXPECT_EQ(row_text(2, 0, 19), "10 ERROR line 10 xx");
    EXPECT_EQ(row_text(22, 0, 19), "60 ERROR line 60 xx");
    EXPECT_EQ(row_text(23, 0, 6), "   xxx");
}

TEST_F(FilterView, AFollowedFileGrowsUnderIt) {
    // The last line, without its line end, matches only once it is whole.
    const std::string path = write_file("grow.log", log_lines() + "ERR");
    filter("ERROR");
    host.push_key(key_for('F'));
    const size_t following = now();
    before_next_key([&] {
        std::ofstream(path, std::ios::app | std::ios::binary) << "OR late\nINFO more\nERROR last\n";
    });
    host.push_wait_for_event();
    const size_t grown = now();
    host.push_key(up);
    run_korvane_until_keys_run_out({path});
    EXPECT_EQ(screens.at(following)[0].substr(0, 25), "L#60     C#0   #REC=12   ");
    EXPECT_EQ(screens.at(grown)[0].substr(0, 25), "L#63     C#0   #REC=14   ");
    EXPECT_EQ(status().substr(0, 25), "L#61     C#0   #REC=14   ");
    EXPECT_NE(status().find("FILTERED"), std::string::npos) << "once a key ends following";
    EXPECT_EQ(row_text(13, 0, 11), "ERROR late ");
    EXPECT_EQ(row_text(14, 0, 11), "ERROR last ");
}

TEST_F(FilterView, ADocumentReadAgainKeepsItsView) {
    const std::string path = write_file("doc.txt", log_lines());
    filter("ERROR");
    before_next_key([&] { write_file("doc.txt", "ERROR new\n" + log_lines()); });
    host.push_key(alt_r);
    const size_t read_again = now();
    host.push_key(home);
    run_korvane_until_keys_run_out({path});
    // Line 5 is current again, which the view does not show: the next one is.
    EXPECT_EQ(screens.at(read_again)[0].substr(0, 25), "L#6      C#0   #REC=13   ");
    EXPECT_EQ(screens.at(read_again)[1].substr(0, 12), "ERROR line 5");
    EXPECT_EQ(row_text(1, 0, 9), "ERROR new");
}

}  // namespace
