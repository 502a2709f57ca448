// Documents that arrive while they are shown (the modern presentation): a
// pipe whose first lines show before it ends, with keys working while more
// comes and End going to the lines so far; topics that come later joining
// the sorted index, also while it is open; lines taken in and shown while
// a pop-up or the colon of a two-key command waits; follow mode keeping the
// end of a growing file in view, its last line without LF read again as it
// grows; compressed files shown as their text (and as their bytes in the
// classic presentation).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/support/compressed_text.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

constexpr char kFollowing[] = "FOLLOWING";

std::string lines_from(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n)
        text += "line " + std::to_string(n) + "\n";
    return text;
}

class StreamDocument : public Modern<ProgramTest> {
  protected:
    void SetUp() override {
        Modern<ProgramTest>::SetUp();
        host.before_key = [this](int) {
            const size_t call = screens.size();
            screens.push_back({row_text(0), row_text(1), row_text(23)});
            if (call < steps.size() && steps[call]) steps[call]();
        };
    }

    void TearDown() override {
        if (pipe_ends[1] >= 0) close(pipe_ends[1]);
        ProgramTest::TearDown();
    }

    // A pipe that the test writes into; the name to view it by.
    std::string open_pipe() {
        EXPECT_EQ(pipe(pipe_ends), 0);
        return "/dev/fd/" + std::to_string(pipe_ends[0]);
    }

    // One write, so that the reader takes it in one piece.
    void send(const std::string& text) {
        ASSERT_EQ(write(pipe_ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void end_pipe() {
        close(pipe_ends[1]);
        pipe_ends[1] = -1;
    }

    int pipe_ends[2] = {-1, -1};
    // Done at each read of the command loop, by number, after its rows 0,
    // 1 and 23 are noted in screens.
    std::vector<std::function<void()>> steps;
    std::vector<std::vector<std::string>> screens;
};

}  // namespace

TEST_F(StreamDocument, PipeShowsItsFirstLinesAndKeysWorkWhileMoreComes) {
    const std::string name = open_pipe();
    send(lines_from(1, 3));
    // Written where the script waits for them.
    steps = {nullptr, [&] { send(lines_from(4, 40)); }, nullptr, [&] { end_pipe(); }};
    host.push_keys({down});
    host.push_wait_for_event();
    host.push_key(end);
    host.push_wait_for_event();
    host.push_key(esc);

    EXPECT_EQ(run_korvane({name}), 0);

    ASSERT_EQ(screens.size(), 5u);
    // #REC>: more may come while the pipe is open.
    EXPECT_EQ(screens[0][0].substr(0, 25), "L#1      C#0   #REC>3    ");
    EXPECT_EQ(screens[0][1].substr(0, 7), "line 1 ");
    EXPECT_EQ(screens[1][0].substr(0, 25), "L#2      C#0   #REC>3    ") << "Down while it waits";
    EXPECT_EQ(screens[2][0].substr(0, 25), "L#2      C#0   #REC>40   ");
    EXPECT_EQ(screens[2][1].substr(0, 7), "line 1 ");
    EXPECT_EQ(screens[2][2].substr(0, 8), "line 23 ") << "the window filled as lines came";
    EXPECT_EQ(screens[3][0].substr(0, 25), "L#18     C#0   #REC>40   ") << "End: the lines so far";
    EXPECT_EQ(screens[3][2].substr(0, 8), "line 40 ");
    EXPECT_EQ(document.line_total, 40u);
}

// A pop-up's loop waits past the input event; once it closes, what came
// meanwhile is taken in without waiting for another key.
TEST_F(StreamDocument, BytesThatCameUnderAPopUpAreTakenInOnceItCloses) {
    const std::string name = open_pipe();
    send(lines_from(1, 3));
    steps = {nullptr, [&] { send(lines_from(4, 40)); }};
    host.push_key(f1);
    host.push_wait_for_event();  // the help window's loop takes the event
    host.push_keys({esc, esc});

    EXPECT_EQ(run_korvane({name}), 0);

    EXPECT_EQ(document.line_total, 40u);
    EXPECT_EQ(screens.back()[0].substr(0, 25), "L#1      C#0   #REC>40   ");
}

TEST_F(StreamDocument, TopicsThatComeLaterJoinTheSortedIndex) {
    const std::string name = open_pipe();
    send("^ZEBRA\nfirst\n");
    steps = {[&] {
        send("^APPLE\nsecond\n");
        end_pipe();
    }};
    host.push_wait_for_event();
    host.push_key(esc);

    EXPECT_EQ(run_korvane({name}), 0);

    EXPECT_EQ(topics.index_last, 1);
    EXPECT_STREQ(topics.index_table[0].topic, "APPLE");
    EXPECT_EQ(topics.index_table[0].line_no, 3u);
    EXPECT_STREQ(topics.index_table[1].topic, "ZEBRA");
    EXPECT_EQ(topics.index_table[1].line_no, 1u);
}

TEST_F(StreamDocument, LinesGoOnComingWhileTheIndexIsOpen) {
    presentation.opens_index = true;
    const std::string name = open_pipe();
    send("^BRAVO\n^ALPHA\n");
    std::vector<std::string> third_list_rows;
    host.before_key = [&](int) {
        third_list_rows.push_back(row_text(19, 1, 8));
        if (third_list_rows.size() == 1) {
            send("^CHARLIE\ntext\n");
            end_pipe();
        }
    };
    host.push_wait_for_event();
    host.push_keys({esc, esc});

    EXPECT_EQ(run_korvane({name}), 0);

    ASSERT_EQ(third_list_rows.size(), 3u);
    EXPECT_EQ(third_list_rows[0], "        ") << "the index opened on the first two";
    EXPECT_EQ(third_list_rows[1], "CHARLIE ") << "the third came while it was open";
    EXPECT_EQ(document.line_total, 4u);
}

// A pop-up that is open when more of the stream comes takes it in, on the
// way a resize takes: what came shows beside the pop-up at once, and on the
// rows it covered once it closes, without a key more.
struct PopUp {
    const char* name;
    BiosKey key;
    // Where what came shows while the pop-up is open: the start of a row
    // from a column that the pop-up leaves uncovered.
    int row;
    int col;
    std::string shown;
};

const PopUp kPopUps[] = {
    {"Help", f1, 20, 0, "line 20 "},         {"FilePrompt", f2, 0, 15, "#REC=40 "},
    {"SearchPrompt", f3, 0, 15, "#REC=40 "}, {"LinePrompt", alt_l, 0, 15, "#REC=40 "},
    {"Index", alt_i, 0, 15, "#REC=40 "},     {"Colon", *bios_key_for_char(':'), 0, 15, "#REC=40 "},
};

void PrintTo(const PopUp& pop_up, std::ostream* out) {
    *out << pop_up.name;
}

class StreamUnderAPopUp : public StreamDocument, public ::testing::WithParamInterface<PopUp> {};

TEST_P(StreamUnderAPopUp, TakesTheLinesInWhileItIsOpen) {
    const PopUp& pop_up = GetParam();
    const std::string name = open_pipe();
    // A topic, for the index to open on.
    send("^TOPIC\n" + lines_from(2, 3));
    std::vector<std::string> status_rows;
    std::vector<std::string> fourth_rows;
    std::vector<std::string> rows_beside;
    host.before_key = [&](int) {
        status_rows.push_back(row_text(0, 0, 25));
        fourth_rows.push_back(row_text(4, 0, 7));
        rows_beside.push_back(
            row_text(pop_up.row, pop_up.col, static_cast<int>(pop_up.shown.size())));
        if (status_rows.size() == 2) {
            send(lines_from(4, 40));
            end_pipe();
        }
    };
    host.push_key(pop_up.key);
    host.push_wait_for_event();
    host.push_keys({esc, esc});

    EXPECT_EQ(run_korvane({name}), 0);

    ASSERT_EQ(status_rows.size(), 4u);
    EXPECT_EQ(with_end_seen(rows_beside[2]), pop_up.shown) << "while it is open";
    EXPECT_EQ(with_end_seen(status_rows[3]), "L#1      C#0   #REC=40   ")
        << "at the loop's next key";
    EXPECT_EQ(fourth_rows[3], "line 4 ");
}

INSTANTIATE_TEST_SUITE_P(, StreamUnderAPopUp, ::testing::ValuesIn(kPopUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamDocument, FollowModeKeepsTheEndOfAGrowingFileInView) {
    const std::string path = write_file("grow.log", lines_from(1, 30) + "partial");
    const auto append = [&](const std::string& text) {
        std::ofstream(path, std::ios::app | std::ios::binary) << text;
    };
    steps = {nullptr, [&] { append(" and the rest\n" + lines_from(32, 34)); }};
    host.push_key(*bios_key_for_char('F'));
    host.push_wait_for_event();
    host.push_key(up);
    host.push_key(esc);

    EXPECT_EQ(run_korvane({path}), 0);

    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[1][0].substr(0, 25), "L#31     C#0   #REC=31   ");
    EXPECT_NE(screens[1][0].find(kFollowing), std::string::npos);
    EXPECT_EQ(screens[1][2].substr(0, 8), "partial ");
    EXPECT_EQ(screens[2][0].substr(0, 25), "L#34     C#0   #REC=34   ");
    EXPECT_EQ(screens[2][2].substr(0, 8), "line 34 ");
    EXPECT_EQ(screens[3][0].find(kFollowing), std::string::npos) << "a key ends following";
    EXPECT_EQ(screens[3][0].substr(0, 4), "L#33") << "and does what it does";
    EXPECT_EQ(std::string(line_view(line_by_number(31))), "partial and the rest");
    EXPECT_EQ(screens[3][0].find("FILE CHANGED"), std::string::npos) << "growth followed";
}

// Written over from its start with more lines: no growth to follow, but a
// change to tell, and the lines it had stay as they were counted; what it
// gains after does not go on from the old end either, where its new text
// stands in pieces.
TEST_F(StreamDocument, FollowedFileWrittenOverAndLongerIsToldChanged) {
    const std::string path = write_file("grow.log", lines_from(1, 30));
    steps = {nullptr,
             [&] {
                 std::ofstream(path, std::ios::binary | std::ios::in) << lines_from(101, 140);
                 timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
                 ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
             },
             [&] { std::ofstream(path, std::ios::app) << "written later\n"; }};
    host.push_key(*bios_key_for_char('F'));
    host.push_wait_for_event();
    host.push_wait_for_event();
    host.push_key(esc);

    EXPECT_EQ(run_korvane({path}), 0);

    ASSERT_EQ(screens.size(), 4u);
    for (size_t after : {2, 3}) {
        EXPECT_EQ(screens[after][0].substr(0, 25), "L#30     C#0   #REC=30   ") << after;
        EXPECT_NE(screens[after][0].find("FILE CHANGED"), std::string::npos) << after;
    }
    EXPECT_EQ(document.line_total, 30u);
    EXPECT_TRUE(file_changed_since_load());
}

TEST_F(StreamDocument, CompressedFileShowsItsTextAndItsOwnName) {
    const std::string path = write_file("notes.gz", gzip_of(lines_from(1, 5)));
    host.push_key(esc);

    EXPECT_EQ(run_korvane({path}), 0);

    ASSERT_EQ(screens.size(), 1u) << "the whole stream came before the first screen";
    EXPECT_EQ(screens[0][1].substr(0, 7), "line 1 ");
    EXPECT_NE(screens[0][0].find("notes.gz"), std::string::npos);
    EXPECT_EQ(document.line_total, 5u);

    presentation = kClassicPresentation;
    free_document();
    document.line_counter = document.line_total = 0;
    view.view_file = path;
    load_file(view.view_file);
    EXPECT_EQ(line_view(document.first_line).substr(0, 2), "\x1F\x8B") << "classic shows the bytes";
}

TEST_F(StreamDocument, FollowedFileCutShortAndWrittenAgainGoesOnAfterTheCut) {
    const std::string path = write_file("grow.log", lines_from(1, 30));
    steps = {nullptr, [&] { ASSERT_EQ(truncate(path.c_str(), lines_from(1, 19).size()), 0); },
             [&] { std::ofstream(path, std::ios::app) << "written again\n"; }};
    host.push_key(*bios_key_for_char('F'));
    host.push_wait_for_event();
    host.push_wait_for_event();
    host.push_key(esc);

    EXPECT_EQ(run_korvane({path}), 0);

    EXPECT_EQ(document.line_total, 31u) << "the lost lines stay, empty";
    EXPECT_EQ(line_length(line_by_number(20)), 0u);
    EXPECT_EQ(std::string(line_view(document.last_line)), "written again");
}

TEST_F(StreamDocument, ReadThatFailsEndsWithTheNameAndTheError) {
    host.push_key(enter);
    EXPECT_EQ(run_korvane({"/proc/self/mem"}), 1);
    EXPECT_EQ(host.console(),
              "korvane: cannot read /proc/self/mem: Input/output error\r\n"
              "Press any key to exit\r\n");
}
