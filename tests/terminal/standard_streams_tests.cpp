// The standard streams: closed ones opened on /dev/null, and the text that
// goes to them kept free of what a terminal acts on.
#include "platform/terminal/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

using namespace std::string_literals;

struct TextCase {
    const char* name;
    std::string text;
    std::string printable;
};

class PrintableText : public testing::TestWithParam<TextCase> {};

TEST_P(PrintableText, KeepsOnlyWhatTheTerminalShows) {
    EXPECT_EQ(printable_text(GetParam().text), GetParam().printable);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableText,
    testing::Values(TextCase{"plain_lines_and_tabs", "Unable to open X\tY\n",
                             "Unable to open X\tY\n"},
                    TextCase{"title_sequence", "-\x1b]2;TITLE\a", "-]2;TITLE"},
                    TextCase{"csi_and_cr", "a\x1b[2J\rb\x7f\x08", "a[2Jb"},
                    TextCase{"nul_and_other_c0", "a\0\x01\x1f"s + "b", "ab"},
                    TextCase{"utf8_letters_stay", "caf\xc3\xa9 \xe2\x96\x91 \xf0\x9f\x98\x80",
                             "caf\xc3\xa9 \xe2\x96\x91 \xf0\x9f\x98\x80"},
                    TextCase{"utf8_c1_csi",
                             "a\xc2\x9b"
                             "2Jb",
                             "a2Jb"},
                    TextCase{"utf8_nbsp_stays",
                             "a\xc2\xa0"
                             "b",
                             "a\xc2\xa0"
                             "b"},
                    // U+202E, U+2066, U+200B, U+061C, U+FEFF, U+2028: they reorder or
                    // hide the text around them.
                    TextCase{"bidi_and_invisible_characters",
                             "/x\u202e\u2066\u200b\u061c\ufeff\u2028.txt", "/x.txt"},
                    TextCase{"raw_c1_csi",
                             "a\x9b"
                             "2Jb",
                             "a2Jb"},
                    TextCase{"latin1_letters_stay", "caf\xe9 na\xefve", "caf\xe9 na\xefve"},
                    // An overlong form of ESC is no character: its bytes are judged one
                    // by one, and its C1-range continuation bytes go.
                    TextCase{"overlong_escape",
                             "a\xe0\x80\x9b"
                             "b",
                             "a\xe0"
                             "b"},
                    // A character cut short is bytes too: C1's go.
                    TextCase{"cut_sequence_at_the_end", "a\xe2\x96", "a\xe2"},
                    TextCase{"cut_sequence_then_text", "a\xe2\xa0z", "a\xe2\xa0z"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(WritePrintable, WritesTheFilteredTextWhole) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);

    EXPECT_EQ(write_printable(ends[1], "one\x1b[31m\n"), 0);

    close(ends[1]);
    char bytes[64];
    ssize_t got = read(ends[0], bytes, sizeof bytes);
    close(ends[0]);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(got)), "one[31m\n");
}

TEST(WritePrintable, GivesTheErrorOfAWriteThatFails) {
    int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);

    EXPECT_EQ(write_printable(full, "text\n"), ENOSPC);
    EXPECT_EQ(write_printable(-1, "text\n"), EBADF);
    close(full);
}

bool is_null_device(int fd) {
    struct stat descriptor {};
    struct stat null_device {};
    return fstat(fd, &descriptor) == 0 && stat("/dev/null", &null_device) == 0 &&
           descriptor.st_rdev == null_device.st_rdev && S_ISCHR(descriptor.st_mode);
}

// Each test runs in a process of its own, so it may close its own streams;
// standard output, which the test's report needs, stays open.
TEST(StandardStreams, ClosedOnesAreOpenedOnTheNullDevice) {
    int saved_input = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 10);
    int saved_error = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
    close(STDIN_FILENO);
    close(STDERR_FILENO);

    ClosedStreams closed = open_closed_standard_streams();
    bool input_is_null = is_null_device(STDIN_FILENO);
    bool error_is_null = is_null_device(STDERR_FILENO);
    // The next file opened takes no standard descriptor.
    int next = open("/dev/null", O_RDONLY | O_CLOEXEC);

    dup2(saved_input, STDIN_FILENO);
    dup2(saved_error, STDERR_FILENO);
    EXPECT_TRUE(closed.input);
    EXPECT_FALSE(closed.output);
    EXPECT_TRUE(closed.error);
    EXPECT_TRUE(input_is_null);
    EXPECT_TRUE(error_is_null);
    EXPECT_GT(next, STDERR_FILENO);
    close(next);
}

TEST(StandardStreams, OpenOnesAreLeftAlone) {
    ClosedStreams closed = open_closed_standard_streams();

    EXPECT_FALSE(closed.input || closed.output || closed.error);
}

}  // namespace
