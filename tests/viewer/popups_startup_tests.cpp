// The pop-ups as the whole program uses them: the splash prompt at start-up,
// F2's prompt, the index that opens by itself once in a run, and ALT-I's
// linked files.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios_keys.h"
#include "tests/viewer/popup_fixture.h"
#include "viewer/fixed_texts.h"
#include "viewer/palette.h"

namespace {

class PopupsStartupTest : public PopupTest {
  protected:
    // The index puts its title in row 16 and its first topic in row 17, so this one row tells
    // whether it is on the screen.
    bool index_shown() const { return row_text(16).find("[DOCUMENT INDEX]") != std::string::npos; }

    // F2, the old name cleared from the field, then the new name.
    void open_with_f2(const std::string& path) {
        // This only queues keys; they are read once the program runs. The prompt opens with the
        // current name in its field, so without Ctrl-End the new path would be mixed with the old
        // one.
        host.push_keys({bios_keys::f2, bios_keys::ctrl_end});
        host.type(path);
        host.push_key(bios_keys::enter);
    }
};

TEST_F(PopupsStartupTest, EscAtTheSplashEndsWithTheScreenAsBefore) {
    const ScreenShot before = take_screen_shot();
    host.push_key(bios_keys::esc);
    EXPECT_EQ(run_korvane({}), 0);
    const ScreenShot after = take_screen_shot();
    EXPECT_TRUE(after.same_cells(before));
    // Only the cursor's position is compared here, not its start and end lines, which same_cursor
    // would check too.
    EXPECT_EQ(after.cursor.row, before.cursor.row);
    EXPECT_EQ(after.cursor.col, before.cursor.col);
}

TEST_F(PopupsStartupTest, NameTypedAtTheSplashIsViewed) {
    const std::string path = write_file("typed.txt", "typed first\nsecond\n");
    host.type(path);
    host.push_key(bios_keys::enter);
    run_korvane_until_keys_run_out({});
    EXPECT_EQ(row_text(1, 0, 11), "typed first");
    // The status row gives the name 36 columns from column 30 on, in capitals, so the expected
    // path is cut to the same width.
    EXPECT_EQ(row_text(0, 30, 36), upper_cased(path).substr(0, 36));
    EXPECT_EQ(row_text(24), key_bar_text);
    EXPECT_EQ(row_text(12).find('\xB0'), std::string::npos);  // the splash is gone
}

// The script is empty, so the run stops at the first wait for a key, which is the index's own. A
// line that starts with ^ names a topic.
TEST_F(PopupsStartupTest, TwoTopicsOpenTheIndexOverTheFirstScreen) {
    const std::string path = write_file("two.txt", "text\n^ONE\nline one\n^TWO\nline two\n");
    run_korvane_until_keys_run_out({path});
    EXPECT_TRUE(index_shown());
    EXPECT_EQ(row_text(17, 1, 3), "ONE");
    EXPECT_EQ(row_text(1, 0, 4), "text");  // the first screen is under it
}

TEST_F(PopupsStartupTest, OneTopicOpensWithoutTheIndex) {
    const std::string path = write_file("one.txt", "text\n^ONE\nline one\n");
    run_korvane_until_keys_run_out({path});
    EXPECT_FALSE(index_shown());
    EXPECT_EQ(host.keys_read(), 0);
}

TEST_F(PopupsStartupTest, EscFromTheIndexShowsTheFirstLineOnRowOne) {
    const std::string path = write_file("two.txt", "text\n^ONE\nline one\n^TWO\nline two\n");
    host.push_key(bios_keys::esc);
    run_korvane_until_keys_run_out({path});
    EXPECT_FALSE(index_shown());
    EXPECT_EQ(row_text(1, 0, 4), "text");
    EXPECT_TRUE(row_has_attr(1, attr_bar));
}

// The second document has three topics, enough to open the index, so its absence can only come
// from the first opening in the same run.
TEST_F(PopupsStartupTest, IndexOpensByItselfOnlyOnceInARun) {
    const std::string first = write_file("first.txt", "a\n^ONE\nb\n^TWO\nc\n");
    const std::string second = write_file("second.txt", "d\n^X\ne\n^Y\nf\n^Z\ng\n");
    host.push_key(bios_keys::esc);  // the first document's index
    open_with_f2(second);
    run_korvane_until_keys_run_out({first});
    EXPECT_FALSE(index_shown());
    EXPECT_EQ(row_text(1, 0, 1), "d");
}

// A document without topics does not use up the one automatic opening. No Esc comes before F2
// here, since no index is open to close.
TEST_F(PopupsStartupTest, IndexWaitsForTheFirstDocumentWithTopics) {
    const std::string first = write_file("plain.txt", "plain\n");
    const std::string second = write_file("topics.txt", "d\n^X\ne\n^Y\nf\n^Z\ng\n");
    open_with_f2(second);
    run_korvane_until_keys_run_out({first});
    EXPECT_TRUE(index_shown());
    EXPECT_EQ(row_text(17, 1, 1), "X");
}

TEST_F(PopupsStartupTest, EscAtTheNewFilePromptEndsTheProgram) {
    const std::string path = write_file("doc.txt", numbered_lines(5));
    host.push_keys({bios_keys::f2, bios_keys::esc});
    EXPECT_EQ(run_korvane({path}), 0);
    // No key is left over, so it was the prompt's Esc that ended the program and not something
    // before it.
    EXPECT_EQ(host.keys_left(), 0u);
}

TEST_F(PopupsStartupTest, EnterOnTheUnchangedNameLoadsTheFileAgain) {
    const std::string path = write_file("doc.txt", numbered_lines(40));
    host.push_keys({bios_keys::page_down, bios_keys::f2, bios_keys::enter});
    run_korvane_until_keys_run_out({path});
    EXPECT_EQ(row_text(1, 0, 7), "line 1 ");
    EXPECT_EQ(row_text(0, 0, 9), "L#1      ");
    // The count is 40 and not 80, because the second load replaces the lines of the first instead
    // of adding to them.
    EXPECT_EQ(row_text(0, 15, 8), "#REC=40 ");
}

TEST_F(PopupsStartupTest, ChosenLinkOpensTheLinkedFile) {
    const std::string other = write_file("other.txt", "other first\n");
    // Text after @ in a topic line is the file it links to. The second topic is there because one
    // alone would not open the index by itself, and the Enter below needs it open.
    const std::string path =
        write_file("links.txt", "text\n^A LINK@" + other + "\n^B HERE\nhere\n");
    host.push_key(bios_keys::enter);  // the automatic index: the first topic
    run_korvane_until_keys_run_out({path});
    EXPECT_EQ(row_text(1, 0, 11), "other first");
    EXPECT_EQ(row_text(0, 15, 7), "#REC=1 ");
}

// A failed link is not fatal: the index closes and the old document stays. Had the program ended
// instead, the run helper would report a failure.
TEST_F(PopupsStartupTest, ChosenLinkToAMissingFileKeepsTheDocument) {
    const std::string path =
        write_file("links.txt", "text\n^A LINK@" + scratch_dir + "/none.txt\n^B HERE\nhere\n");
    host.push_key(bios_keys::enter);
    run_korvane_until_keys_run_out({path});
    EXPECT_FALSE(index_shown());
    EXPECT_EQ(row_text(1, 0, 4), "text");
}

}  // namespace
