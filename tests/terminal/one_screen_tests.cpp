// -F: whether a document fits on one screen, from a file or from standard
// input's pipe, which is looked into without being taken.
#include "platform/terminal/one_screen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/compressed_text.h"
#include "tests/support/scratch_dir.h"

namespace {

// Checks when text_on_one_screen hands back the text to show and when it gives nullopt, which
// leaves the document to the viewer. File cases write into a scratch directory; pipe cases put a
// pipe on descriptor 0 and name it as /dev/stdin. This wait is passed to every call, and is short
// because the open pipe case has to sit it out.
constexpr int kWaitMs = 20;

// The default of 10 columns lets short test lines fold.
std::optional<std::string> on_screen(const std::string& name, int rows, int cols = 10) {
    return text_on_one_screen({name}, rows, cols, true, kWaitMs);
}

TEST(OneScreen, AFileFitsWhenItsFoldedRowsLeaveTheLastRowFree) {
    ScratchDir dir;
    const std::string lines = dir.write("lines.txt", "one\n\x1b[1mtwo\x1b[m\nthree\n");
    EXPECT_EQ(on_screen(lines, 4), "one\n\x1b[1mtwo\x1b[m\nthree\n");
    EXPECT_EQ(on_screen(lines, 3), std::nullopt);
    // 25 characters in 10 columns fold into rows of 10, 10 and 5: three rows, so four are needed
    // to keep the last one free.
    const std::string folded = dir.write("folded.txt", std::string(25, 'x') + "\n");
    EXPECT_NE(on_screen(folded, 4), std::nullopt);
    EXPECT_EQ(on_screen(folded, 3), std::nullopt);
    // An empty file fits: the result holds an empty string, which is not nullopt.
    EXPECT_EQ(on_screen(dir.write("empty.txt", ""), 2), "");
}

// As cat writes them, one after another, when the last row stays free.
TEST(OneScreen, SeveralFilesFitWhenTogetherTheyDo) {
    ScratchDir dir;
    const std::string one = dir.write("one.txt", "one\ntwo\n");
    // Without a final newline the next file continues the same row: "threefour" is 9 columns wide,
    // so the three files take three rows.
    const std::string unended = dir.write("unended.txt", "three");
    const std::string four = dir.write("four.txt", "four\n");
    const auto on = [](std::vector<std::string> names, int rows) {
        return text_on_one_screen(names, rows, 10, true, kWaitMs);
    };
    EXPECT_EQ(on({one, unended, four}, 4), "one\ntwo\nthreefour\n");
    EXPECT_EQ(on({one, unended, four}, 3), std::nullopt) << "each fits, not all of them";
    // One file that cannot be shown here leaves the whole list to the viewer, however many rows
    // are free.
    EXPECT_EQ(on({one, dir.write("short.gz", gzip_of("short\n"))}, 25), std::nullopt);
    EXPECT_EQ(on({one, dir.file("none.txt")}, 25), std::nullopt);
}

TEST(OneScreen, OnlyWhatATerminalMayBeGivenIsWritten) {
    ScratchDir dir;
    // The title sequence goes with its text, while the bold sequences in the first test stay.
    EXPECT_EQ(on_screen(dir.write("title.txt", "a\x1b]0;title\x07z\n"), 5), "az\n");
}

TEST(OneScreen, ACompressedFileADirectoryAndAnotherPipeAreLeftToTheViewer) {
    ScratchDir dir;
    EXPECT_EQ(on_screen(dir.write("short.gz", gzip_of("short\n")), 25), std::nullopt);
    EXPECT_EQ(on_screen(dir.path(), 25), std::nullopt);
    EXPECT_EQ(on_screen(dir.file("none.txt"), 25), std::nullopt);
    // Not opened: opening a FIFO without a writer would wait for one.
    ASSERT_EQ(mkfifo(dir.file("named.fifo").c_str(), 0600), 0);
    EXPECT_EQ(on_screen(dir.file("named.fifo"), 25), std::nullopt);
}

// Standard input on a pipe for the test's length.
class StandardInputPipe {
  public:
    StandardInputPipe() {
        EXPECT_EQ(pipe(ends_), 0);
        saved_ = dup(STDIN_FILENO);
        dup2(ends_[0], STDIN_FILENO);
        // Descriptor 0 is now the pipe's only read end, so restoring standard input closes it.
        close(ends_[0]);
    }
    ~StandardInputPipe() {
        close_writer();
        dup2(saved_, STDIN_FILENO);
        close(saved_);
    }
    void write_text(const std::string& text) {
        EXPECT_EQ(write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void close_writer() {
        if (ends_[1] >= 0) close(ends_[1]);
        // Marks the end as closed, since a test, read_rest and the destructor may each call this.
        ends_[1] = -1;
    }
    std::string read_rest() {
        // With a writer still open, the loop below would block once the pipe is empty instead of
        // reading end of file.
        close_writer();
        std::string text;
        char block[256];
        for (ssize_t got; (got = read(STDIN_FILENO, block, sizeof block)) > 0;)
            text.append(block, static_cast<size_t>(got));
        return text;
    }

  private:
    int ends_[2] = {-1, -1};
    int saved_ = -1;
};

TEST(OneScreen, AClosedPipeIsMeasuredAndLeftWhole) {
    StandardInputPipe input;
    input.write_text("git\nlog\n");
    input.close_writer();
    EXPECT_EQ(on_screen("/dev/stdin", 3), "git\nlog\n");
    // This second look at the same pipe finds both lines only because the first took nothing out.
    EXPECT_EQ(on_screen("/dev/stdin", 2), std::nullopt);
    EXPECT_EQ(input.read_rest(), "git\nlog\n") << "the viewer still reads every byte";
}

TEST(OneScreen, APipeStillOpenAfterTheWaitIsLeftToTheViewer) {
    StandardInputPipe input;
    input.write_text("more to come\n");
    // The writer is still open, so one short line in 25 rows is not enough: more may follow.
    EXPECT_EQ(on_screen("/dev/stdin", 25), std::nullopt);
    EXPECT_EQ(input.read_rest(), "more to come\n");
}

}  // namespace
