// A document whose file changes while it is shown: cut short, its lost
// lines read as empty and the status line says so, and moving over them
// and searching them is safe; grown or replaced, the status line says so at
// the next key, and ALT-R (modern only) loads it again on the same line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/commands/document_changes.h"
#include "viewer/document/document_watch.h"
#include "viewer/document/line_store.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

// Runs the whole program on scripted keys while the file changes underneath it, and checks the
// screens seen along the way. Before each key is read, the hook set in SetUp first runs the change
// listed for that key and then records the top three rows. So screens[n] shows the effect of keys
// 0 to n - 1, and a change made at key n can first show in screens[n + 1]. The document is still
// loaded after the run, so the tests also look at its lines directly.
constexpr char kNotice[] = "FILE CHANGED";
constexpr int kNoticeCol = 53;

// Where line `number` of numbered_lines starts.
size_t offset_of_line(int number) {
    return numbered_lines(number - 1).size();
}

class DocumentWatch : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        host.before_key = [this](int keys_read) {
            // The list may be shorter than the keys, and a nullptr entry is an empty function;
            // both mean that nothing happens before that key.
            if (keys_read < static_cast<int>(changes.size()) && changes[keys_read])
                changes[keys_read]();
            screens.push_back({row_text(0), row_text(1), row_text(2)});
        };
    }

    // Every character must have a BIOS key, because the result is dereferenced without a test.
    void type(const std::string& text) {
        for (char ch : text)
            host.push_key(*bios_key_for_char(static_cast<uint8_t>(ch)));
    }

    // The temporary stream is closed at the end of the statement, so the file has grown before the
    // key is read.
    void append(const std::string& text) { std::ofstream(path, std::ios::app) << text; }

    std::string path;
    // What happens to the file before the key of that number is read.
    std::vector<std::function<void()>> changes;
    // Rows 0 to 2 as each key was read.
    std::vector<std::vector<std::string>> screens;
};

}  // namespace

TEST_F(DocumentWatch, FileCutShortShowsItsLostLinesEmptyAndSearchesThemSafely) {
    path = write_file("log.txt", numbered_lines(3000));
    changes = {nullptr, [&] { ASSERT_EQ(truncate(path.c_str(), offset_of_line(1500) + 3), 0); }};
    host.push_keys({down, end, home, f3});
    type("line 1600");
    host.push_keys({enter, space, f3, ctrl_end});
    type("line 1400");
    host.push_keys({enter, esc});

    EXPECT_EQ(run_korvane({path}), 0);

    // One screen for each key: 4, then 9 typed characters, 4 more, 9 characters and the last 2.
    // Screen 14 is therefore the one after the first Enter, and the last one follows the second
    // search.
    ASSERT_EQ(screens.size(), 28u);
    EXPECT_EQ(screens[1][0].find(kNotice), std::string::npos) << "nothing is told before the key";
    EXPECT_EQ(screens[2][0].substr(kNoticeCol, 12), kNotice);
    // The count stays at 3000, as lost lines keep their records and only their text is gone.
    EXPECT_EQ(screens[2][0].substr(15, 10), "#REC=3000 ");
    EXPECT_EQ(screens[2][1], std::string(80, ' ')) << "End shows lost lines as empty";
    EXPECT_EQ(screens[14][2].substr(1, 42), "String not found - Press a key to continue");
    EXPECT_EQ(screens.back()[1].substr(0, 10), "line 1400 ");
    EXPECT_EQ(std::string(line_view(line_by_number(1500))), "lin");
    EXPECT_EQ(line_length(line_by_number(1501)), 0u);
}

TEST_F(DocumentWatch, GrownFileIsToldAndAltRLoadsItOnTheSameLine) {
    presentation = kModernPresentation;
    path = write_file("log.txt", numbered_lines(100));
    changes = {nullptr, nullptr, nullptr, [&] { append("line 101\nline 102\n"); }};
    host.push_keys({down, down, down, down, alt_r, esc});

    EXPECT_EQ(run_korvane({path}), 0);

    ASSERT_EQ(screens.size(), 6u);
    EXPECT_EQ(screens[3][0].find(kNotice), std::string::npos);
    EXPECT_EQ(screens[4][0].substr(kNoticeCol, 12), kNotice);
    EXPECT_EQ(screens[4][0].substr(0, 25), "L#5      C#0   #REC=100  ");
    EXPECT_EQ(screens[5][0].substr(0, 25), "L#5      C#0   #REC=102  ");
    EXPECT_EQ(screens[5][0].find(kNotice), std::string::npos) << "the notice goes with the reload";
    EXPECT_EQ(view.cursor_row, 5);
    EXPECT_EQ(std::string(line_view(view.top_line)), "line 1");
}

// Wrapped, the window stays where it was inside a line taller than the
// screen: the rows above the current line are not one a line.
TEST_F(DocumentWatch, AltRInWrapModeKeepsTheWindowWhereItWas) {
    presentation = kModernPresentation;
    presentation.wrap_long_lines = true;
    std::string tall;
    for (int n = 0; tall.size() < 10000; ++n)
        tall += std::to_string(n) + ",";
    path = write_file("one.json", "[" + tall + "]\n" + std::string(200, 'x') + "\nlast\n");
    changes = {nullptr, nullptr, nullptr, [&] { append("more\n"); },
               nullptr, nullptr, nullptr, [&] { append("more\n"); }};
    host.push_keys({page_down, page_down, page_down, alt_r, end, up, up, alt_r, esc});

    EXPECT_EQ(run_korvane({path}), 0);

    ASSERT_EQ(screens.size(), 9u);
    EXPECT_EQ(screens[3][0].substr(0, 25), "L#1      C#0   #REC=3    ");
    EXPECT_EQ(screens[4][0].substr(0, 25), "L#1      C#0   #REC=4    ");
    EXPECT_EQ(screens[4][1], screens[3][1]) << "the same row of the line on row 1";
    EXPECT_EQ(screens[4][2], screens[3][2]);
    EXPECT_EQ(screens[8][0].substr(0, 25), screens[7][0].substr(0, 20) + "5    ");
    EXPECT_EQ(screens[8][1], screens[7][1]);
    EXPECT_EQ(screens[8][2], screens[7][2]);
}

// Fields that have moved right leave the name less room: it stops a blank
// short of the notice instead of running into it.
TEST_F(DocumentWatch, NoticeKeepsAGapAfterANameOnAWidenedStatusLine) {
    presentation = kModernPresentation;
    path = write_file("a_folder_with_a_long_name/log.txt", numbered_lines(12000));
    changes = {nullptr, [&] { append("line 12001\n"); }};
    host.push_keys({down, down, esc});

    EXPECT_EQ(run_korvane({path}), 0);

    const std::string status = screens.back()[0];
    EXPECT_EQ(status.substr(15, 11), "#REC=12000 ");
    EXPECT_EQ(status.substr(kNoticeCol, 12), kNotice);
    EXPECT_EQ(status[kNoticeCol - 1], ' ') << status;
    EXPECT_NE(status[kNoticeCol - 2], ' ') << "the name's end is cut, not covered: " << status;
}

TEST_F(DocumentWatch, ReplacedFileLoadsAgainOnItsLastLineWhenItIsShorter) {
    presentation = kModernPresentation;
    path = write_file("log.txt", numbered_lines(100));
    changes = {nullptr,
               [&] { std::filesystem::rename(write_file("new.txt", numbered_lines(20)), path); }};
    host.push_keys({end, down, alt_r, esc});

    EXPECT_EQ(run_korvane({path}), 0);

    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2][0].substr(kNoticeCol, 12), kNotice);
    EXPECT_EQ(screens[3][0].substr(0, 25), "L#20     C#0   #REC=20   ");
    EXPECT_EQ(line_no(view.cur_line), 20u);
}

// A FIFO's open would wait for a writer: the reload does not open it.
TEST_F(DocumentWatch, FileReplacedByAFifoIsNotLoadedAgain) {
    presentation = kModernPresentation;
    path = write_file("log.txt", numbered_lines(10));
    changes = {[&] {
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }};
    host.push_keys({alt_r, down, esc});

    EXPECT_EQ(run_korvane({path}), 0);

    EXPECT_EQ(document.line_total, 10u) << "the document stays as it was";
    EXPECT_EQ(line_no(view.cur_line), 2u) << "and the keys go on working";
}

TEST_F(DocumentWatch, ClassicHasNoReload) {
    path = write_file("log.txt", numbered_lines(10));
    changes = {[&] { append("line 11\n"); }};
    host.push_keys({alt_r, esc});

    EXPECT_EQ(run_korvane({path}), 0);

    EXPECT_EQ(screens.back()[0].substr(kNoticeCol, 12), kNotice);
    EXPECT_EQ(document.line_total, 10u);
}

TEST_F(ViewerTest, StreamCannotBeLoadedAgain) {
    load_stream_document("one\n");
    EXPECT_FALSE(reload_document());
    EXPECT_EQ(look_at_document_file(false), FileNews::none);
    EXPECT_EQ(document.line_total, 1u);
}
