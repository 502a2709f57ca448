// The modern presentation's prompts as today's programs behave: the last
// text offered selected (typing replaces it, a cursor key keeps it), insert
// mode from the start, ESC back to the document, a name that does not open
// (or is no regular file) said on the message line with the document kept
// (asked again at the splash, where there is none), and messages that take
// no key. Each row runs the whole program on a document of numbered lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/presentation/layout.h"
#include "viewer/screens/view_state.h"

namespace {

using namespace bios_keys;

// One step of typing: a text typed key by key ("@" the scratch directory's
// path), or one key.
struct Step {
    Step(const char* text) : text(text) {}
    Step(BiosKey key) : key(key) {}
    const char* text = nullptr;
    BiosKey key{};
};

struct PromptCase {
    const char* name;
    std::vector<Step> steps;
    uint32_t current_line;       // once every step has run
    const char* first_row;       // the start of the first text row then
    const char* message_before;  // on the last row before the last step, if any
};

const PromptCase kPromptCases[] = {
    {"TypingReplacesTheOfferedText",
     {f3, "line 12", enter, f3, "ne 3", enter},
     30,
     "line 30",
     nullptr},
    {"ACursorKeyKeepsItInInsertMode",
     {f3, "line 4", enter, f3, left, "1", enter},
     14,
     "line 14",
     nullptr},
    {"InsTurnsToOverwrite",
     {f3, "line 4", enter, f3, left, ins, "2", enter},
     20,
     "line 20",
     nullptr},
    {"EscAtF2GoesBackToTheDocument", {f2, "@/other.txt", esc, down}, 2, "line 1", nullptr},
    {"ANameThatDoesNotOpenKeepsTheDocument",
     {f2, "@/nosuch.txt", enter, down},
     2,
     "line 1",
     "cannot open @/nosuch.txt: No such file or directory"},
    {"ADirectorySaysSo", {f2, "@", enter, down}, 2, "line 1", "cannot open @: Is a directory"},
    // Opening a FIFO would wait for a writer that may never come.
    {"AFifoIsNotOpened",
     {f2, "@/named.fifo", enter, down},
     2,
     "line 1",
     "cannot open @/named.fifo: not a regular file"},
    {"ADeviceIsNotRead",
     {f2, "/dev/zero", enter, down},
     2,
     "line 1",
     "cannot open /dev/zero: not a regular file"},
    {"NotFoundTakesNoKey", {f3, "zzz", enter, down}, 2, "line 1", "String not found"},
    {"ANameThatOpensReplacesTheOfferedOne", {f2, "@/other.txt", enter}, 1, "other 1", nullptr},
};

class TodaysPrompts : public Modern<ProgramTest>, public ::testing::WithParamInterface<PromptCase> {
  protected:
    std::string with_scratch(const std::string& text) const {
        std::string result;
        for (char ch : text)
            result += ch == '@' ? scratch_dir : std::string(1, ch);
        return result;
    }
};

TEST_P(TodaysPrompts, EditAndEndAsTodaysProgramsDo) {
    const PromptCase& row = GetParam();
    const std::string document = write_file("doc.txt", numbered_lines(50));
    write_file("other.txt", "other 1\nother 2\n");
    ASSERT_EQ(mkfifo(with_scratch("@/named.fifo").c_str(), 0600), 0);
    int keys = 0;
    for (const Step& step : row.steps) {
        if (step.text) {
            const std::string typed = with_scratch(step.text);
            host.type(typed);
            keys += static_cast<int>(typed.size());
        } else {
            host.push_key(step.key);
            ++keys;
        }
    }
    std::string last_row_before;
    host.before_key = [&](int keys_read) {
        if (keys_read == keys - 1) last_row_before = row_shown(key_bar_row());
    };

    run_korvane_until_keys_run_out({document});

    EXPECT_EQ(line_no_of(view.cur_line), row.current_line);
    EXPECT_EQ(row_text(1).substr(0, std::string(row.first_row).size()), row.first_row);
    if (row.message_before) {
        EXPECT_EQ(last_row_before.find(with_scratch(row.message_before)), 0u) << last_row_before;
    }
    EXPECT_EQ(row_text(key_bar_row(), 0, 8), "F1=HELP ") << "the key bar is back";
}

INSTANTIATE_TEST_SUITE_P(Table, TodaysPrompts, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TodaysFilePrompt : public Modern<ProgramTest> {
  protected:
    void expect_splash_asks_again(const std::string& name, const std::string& why);
};

TEST_F(TodaysFilePrompt, OffersTheNameAsGivenSelectedInInsertMode) {
    const std::string document = write_file("Notes.txt", "text\n");
    host.push_key(f2);
    run_korvane_until_keys_run_out({document});
    EXPECT_EQ(view.view_file, document) << "not upper-cased";
    EXPECT_EQ(row_text(2, 1, static_cast<int>(document.size())), document);
    EXPECT_NE(attr_at(2, 1), attr_at(2, static_cast<int>(document.size()) + 1))
        << "the name is selected";
    EXPECT_EQ(bios_read_cursor().col, static_cast<int>(document.size()) + 1) << "after the name";
    EXPECT_EQ(pc().video.cursor_start_line, 0) << "a block cursor: insert mode";
}

// At the splash an empty name, then the name given, are asked again, the
// second saying why; the name typed then opens.
void TodaysFilePrompt::expect_splash_asks_again(const std::string& name, const std::string& why) {
    const std::string typed = write_file("typed.txt", "typed first\n");
    host.push_key(enter);
    host.type(name);
    host.push_key(enter);
    const int asked_again_at = static_cast<int>(name.size()) + 2;
    std::string message;
    std::string prompt_title_row;
    host.before_key = [&](int keys_read) {
        if (keys_read != asked_again_at) return;
        message = row_shown(key_bar_row());
        prompt_title_row = row_text(1);
    };
    host.type(typed);  // replaces the name offered
    host.push_key(enter);

    run_korvane_until_keys_run_out({});

    EXPECT_EQ(message.find("cannot open " + name + ": " + why), 0u) << message;
    EXPECT_NE(prompt_title_row.find("[ENTER FILESPEC TO VIEW]"), std::string::npos);
    EXPECT_EQ(row_text(1, 0, 11), "typed first");
    EXPECT_EQ(row_text(key_bar_row(), 0, 8), "F1=HELP ") << "the message went";
}

TEST_F(TodaysFilePrompt, AtTheSplashAnEmptyNameOrOneThatDoesNotOpenIsAskedAgain) {
    expect_splash_asks_again(scratch_dir + "/nosuch.txt", "No such file or directory");
}

// Opening a FIFO would wait for a writer: it is asked again unopened.
TEST_F(TodaysFilePrompt, AtTheSplashAFifoIsAskedAgain) {
    const std::string fifo = scratch_dir + "/named.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    expect_splash_asks_again(fifo, "not a regular file");
}

}  // namespace
