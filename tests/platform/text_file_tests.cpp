// Text-mode reading: what a reader of lines gets from the bytes of a file,
// through buffers of every size, which names open which files, files that
// change while they are read, and reads that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Every line that dos_fgets gives, each as the text before its terminator.
std::vector<std::string> read_lines(DosFile* file, int n) {
    std::vector<std::string> lines;
    std::vector<char> line(static_cast<size_t>(n));
    while (dos_fgets(line.data(), n, file) != nullptr)
        lines.emplace_back(line.data());
    return lines;
}

struct ReadCase {
    const char* name;
    std::string content;
    int n;
    size_t buffer_bytes;  // 0: the stream's own buffer
    std::vector<std::string> lines;
};

class TextRead : public ::testing::TestWithParam<ReadCase> {
  protected:
    ScratchDir dir;
};

TEST_P(TextRead, GivesTheLinesOfTheFile) {
    const ReadCase& c = GetParam();
    DosFile* file = dos_fopen_text(dir.write("doc.txt", c.content).c_str());
    ASSERT_NE(file, nullptr);
    std::vector<char> buffer(c.buffer_bytes);
    if (c.buffer_bytes > 0) {
        ASSERT_EQ(dos_setvbuf(file, buffer.data(), buffer.size()), 0);
    }

    EXPECT_EQ(read_lines(file, c.n), c.lines);
    dos_fclose(file);
}

const std::string kLongLine(1000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, TextRead,
    ::testing::Values(
        ReadCase{"lf", "one\ntwo\n", 100, 0, {"one\n", "two\n"}},
        ReadCase{"crlf", "one\r\ntwo\r\n", 100, 0, {"one\n", "two\n"}},
        ReadCase{"lone_cr_dropped", "a\rb\r\rc\n", 100, 0, {"abc\n"}},
        ReadCase{"cr_only_file_is_empty", "\r\r\r", 100, 0, {}},
        ReadCase{"empty_file", "", 100, 0, {}},
        ReadCase{"empty_lines", "\n\r\n\n", 100, 0, {"\n", "\n", "\n"}},
        ReadCase{"missing_final_lf", "one\ntwo", 100, 0, {"one\n", "two"}},
        ReadCase{"ctrl_z_ends_the_file", "one\ntw\x1Ao\nthree\n", 100, 0, {"one\n", "tw"}},
        ReadCase{"ctrl_z_first",
                 "\x1A"
                 "one\n",
                 100,
                 0,
                 {}},
        ReadCase{"long_line_split_at_n_minus_1", "abcdefgh\n", 5, 0, {"abcd", "efgh", "\n"}},
        ReadCase{"lf_just_past_the_room", "abc\ndef\n", 4, 0, {"abc", "\n", "def", "\n"}},
        ReadCase{"dropped_cr_takes_no_room", "a\rb\rc\rd\n", 4, 0, {"abc", "d\n"}},
        ReadCase{"line_straddles_the_buffer",
                 "0123456789abcdef\nxyz\n",
                 100,
                 8,
                 {"0123456789abcdef\n", "xyz\n"}},
        ReadCase{"crlf_split_by_the_buffer", "abc\r\ndef\r\n", 100, 4, {"abc\n", "def\n"}},
        ReadCase{"ctrl_z_in_a_later_buffer", "abcdefg\x1Ahij\n", 100, 4, {"abcdefg"}},
        ReadCase{
            "line_across_many_buffers", kLongLine + "\nend", 2001, 7, {kLongLine + "\n", "end"}},
        ReadCase{"one_byte_buffer", "a\r\nb", 100, 1, {"a\n", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a text-mode reader must give for content: the bytes before the first
// Ctrl-Z without their CRs, cut after each LF and after every n-1 bytes.
std::vector<std::string> expected_reads(const std::string& content, size_t n) {
    std::string text = content.substr(0, content.find('\x1A'));
    std::erase(text, '\r');
    std::vector<std::string> reads;
    for (size_t pos = 0; pos < text.size();) {
        size_t lf = text.find('\n', pos);
        size_t stop = std::min(lf == std::string::npos ? text.size() : lf + 1, pos + n - 1);
        reads.push_back(text.substr(pos, stop - pos));
        pos = stop;
    }
    return reads;
}

// On a PC of its own: a long read shows the screen through the host.
class TextReadRandom : public PcTest {};

TEST_F(TextReadRandom, AgreesWithTheTextModeRulesForAnyBufferAndLineSize) {
    ScratchDir dir;
    std::mt19937 random(20240601);
    const std::string alphabet = std::string("ab\r\n\0", 5) + "\x1A";
    for (int round = 0; round < 300; ++round) {
        std::string content(random() % 60, ' ');
        for (char& ch : content) {
            // Ctrl-Z rarely, so that most files have something to read.
            ch = alphabet[random() % (random() % 8 == 0 ? 6 : 5)];
        }
        size_t n = 2 + random() % 12;
        std::vector<char> buffer(1 + random() % 16);
        DosFile* file = dos_fopen_text(dir.write("random.txt", content).c_str());
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(dos_setvbuf(file, buffer.data(), buffer.size()), 0);

        for (const std::string& expected : expected_reads(content, n)) {
            std::vector<char> line(n, '#');
            ASSERT_NE(dos_fgets(line.data(), static_cast<int>(n), file), nullptr);
            EXPECT_EQ(std::string(line.data(), expected.size() + 1), expected + '\0')
                << "round " << round << ", n " << n << ", buffer " << buffer.size();
        }
        std::vector<char> line(n);
        EXPECT_EQ(dos_fgets(line.data(), static_cast<int>(n), file), nullptr) << "round " << round;
        dos_fclose(file);
    }
}

class TextFile : public ::testing::Test {
  protected:
    ScratchDir dir;

    // The first line of the file that name opens, or "(null)".
    std::string first_line_of(const std::string& name) {
        DosFile* file = dos_fopen_text(name.c_str());
        if (file == nullptr) return "(null)";
        std::vector<std::string> lines = read_lines(file, 100);
        dos_fclose(file);
        return lines.empty() ? "" : lines.front();
    }
};

TEST_F(TextFile, NulBytesArePassedThroughToTheLine) {
    DosFile* file = dos_fopen_text(dir.write("nul.txt", std::string("ab\0cd\nnext\n", 11)).c_str());
    ASSERT_NE(file, nullptr);
    char line[16];
    std::memset(line, '#', sizeof line);

    ASSERT_EQ(dos_fgets(line, sizeof line, file), line);
    EXPECT_EQ(std::string(line, 7), std::string("ab\0cd\n\0", 7));
    ASSERT_NE(dos_fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "next\n");
    dos_fclose(file);
}

TEST_F(TextFile, SetvbufMakesTheCallersBufferTheReadBuffer) {
    DosFile* file = dos_fopen_text(dir.write("doc.txt", "hello\nworld\n").c_str());
    ASSERT_NE(file, nullptr);
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(dos_setvbuf(file, buffer, sizeof buffer), 0);
    char line[16];

    ASSERT_NE(dos_fgets(line, sizeof line, file), nullptr);

    EXPECT_EQ(std::string(buffer, 13), "hello\nworld\n#");
    EXPECT_NE(dos_setvbuf(file, buffer, sizeof buffer), 0) << "too late once reading began";
    dos_fclose(file);
}

TEST_F(TextFile, UpperCasedNameFindsALowerCaseFileInALowerCaseDirectory) {
    dir.write("docs/guide/readme.txt", "found\n");

    EXPECT_EQ(first_line_of(dir.file("DOCS/GUIDE/README.TXT")), "found\n");
    EXPECT_EQ(first_line_of(dir.file("Docs\\guide\\ReadMe.txt")), "found\n");
    EXPECT_EQ(first_line_of(dir.path() + "\\DOCS\\GUIDE\\README.TXT"), "found\n");
    EXPECT_EQ(first_line_of(dir.file("DOCS/GUIDE/README.TX")), "(null)");
}

TEST_F(TextFile, ANameThatExistsAsWrittenWinsOverItsCaseBlindTwins) {
    dir.write("Notes", "mixed\n");
    dir.write("NOTES", "upper\n");
    dir.write("notes", "lower\n");

    EXPECT_EQ(first_line_of(dir.file("Notes")), "mixed\n");
    EXPECT_EQ(first_line_of(dir.file("notes")), "lower\n");
    EXPECT_EQ(first_line_of(dir.file("nOTES")), "upper\n") << "first in byte order";
}

TEST_F(TextFile, RelativeNamesResolveFromTheCurrentDirectory) {
    dir.write("sub/file.txt", "relative\n");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    std::string line = first_line_of("SUB\\FILE.TXT");

    std::filesystem::current_path(previous);
    EXPECT_EQ(line, "relative\n");
}

TEST_F(TextFile, DirectoriesAndMissingFilesDoNotOpen) {
    dir.make_dir("folder");

    EXPECT_EQ(first_line_of(dir.file("folder")), "(null)");
    EXPECT_EQ(first_line_of(dir.file("FOLDER")), "(null)");
    EXPECT_EQ(first_line_of(dir.file("missing.txt")), "(null)");
    EXPECT_EQ(first_line_of(""), "(null)");
}

TEST_F(TextFile, AFileThatCannotBeReadDoesNotOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::string path = dir.write("secret.txt", "hidden\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);

    EXPECT_EQ(first_line_of(path), "(null)");
    EXPECT_EQ(first_line_of(dir.file("SECRET.TXT")), "(null)");
}

TEST_F(TextFile, APipeOpensLikeAFileAndIsReadToItsEnd) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string content = "from\r\na pipe\n";
    ASSERT_EQ(write(ends[1], content.data(), content.size()), ssize_t(content.size()));
    close(ends[1]);

    DosFile* file = dos_fopen_text(("/dev/fd/" + std::to_string(ends[0])).c_str());
    ASSERT_NE(file, nullptr);

    EXPECT_EQ(read_lines(file, 100), (std::vector<std::string>{"from\n", "a pipe\n"}));
    dos_fclose(file);
    close(ends[0]);
}

// A read that fails ends the file, and the error is kept: a failing disk
// must not look like a short file. /proc/self/mem fails with EIO at its
// start, where nothing is mapped.
TEST_F(TextFile, AReadThatFailsEndsTheFileAndGivesItsError) {
    DosFile* file = dos_fopen_text("/proc/self/mem");
    ASSERT_NE(file, nullptr);
    char line[16];

    EXPECT_EQ(dos_fgets(line, sizeof line, file), nullptr);
    EXPECT_EQ(dos_ferror(file), EIO);
    EXPECT_EQ(dos_fgets(line, sizeof line, file), nullptr);
    dos_fclose(file);
}

TEST_F(TextFile, AFileReadToItsEndHasNoError) {
    DosFile* file = dos_fopen_text(dir.write("doc.txt", "one\ntwo").c_str());
    ASSERT_NE(file, nullptr);

    EXPECT_EQ(read_lines(file, 100).size(), 2u);
    EXPECT_EQ(dos_ferror(file), 0);
    dos_fclose(file);
}

// Files that change while they are read: the reader never asks for a size,
// so a file that grows before its end is reached is read to its new end,
// and one that shrinks (or is emptied and rewritten) ends where it now ends,
// with no byte that the file never held.
constexpr size_t kStreamBufferBytes = 32000;
constexpr int kLineBufferBytes = 2002;

// Lines "row 00000 ..." that fill several stream buffers.
std::string rows(int first, int count) {
    std::string text;
    for (int n = first; n < first + count; ++n) {
        std::string number = std::to_string(n);
        text += "row " + std::string(5 - number.size(), '0') + number + " of the text\n";
    }
    return text;
}

class ChangingFile : public ::testing::Test {
  protected:
    void SetUp() override {
        path = dir.write("changing.txt", rows(0, 5000));
        file = dos_fopen_text(path.c_str());
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(dos_setvbuf(file, stream_buffer.data(), stream_buffer.size()), 0);
    }
    void TearDown() override { dos_fclose(file); }

    // Every line from here to the end, each as the text before its terminator.
    std::vector<std::string> read_rest() {
        std::vector<std::string> lines;
        char line[kLineBufferBytes];
        while (dos_fgets(line, sizeof line, file))
            lines.emplace_back(line);
        return lines;
    }

    ScratchDir dir;
    std::string path;
    DosFile* file = nullptr;
    std::vector<char> stream_buffer = std::vector<char>(kStreamBufferBytes);
};

// Each line read is a whole line of what the file held, in order.
void expect_lines_of(const std::vector<std::string>& lines, const std::string& text) {
    size_t at = 0;
    for (const std::string& line : lines) {
        ASSERT_EQ(text.compare(at, line.size(), line), 0) << "a line the file never held: " << line;
        at += line.size();
    }
}

TEST_F(ChangingFile, GrowingMidReadIsReadOn) {
    char line[kLineBufferBytes];
    ASSERT_NE(dos_fgets(line, sizeof line, file), nullptr);
    std::ofstream(path, std::ios::app) << rows(5000, 3000);

    const std::vector<std::string> rest = read_rest();

    EXPECT_EQ(rest.size(), 7999u);
    expect_lines_of(rest, rows(1, 7999));
}

TEST_F(ChangingFile, ShrinkingEndsWhereTheFileNowEnds) {
    char line[kLineBufferBytes];
    ASSERT_NE(dos_fgets(line, sizeof line, file), nullptr);
    ASSERT_EQ(truncate(path.c_str(), 100), 0);

    const std::vector<std::string> rest = read_rest();

    // What the first read brought in is still read; nothing after it.
    ASSERT_FALSE(rest.empty());
    EXPECT_LT(rest.size(), 5000u);
    expect_lines_of(rest, rows(1, 4999));
}

TEST_F(ChangingFile, EmptiedAndRewrittenGivesOnlyBytesTheFileHeld) {
    char line[kLineBufferBytes];
    ASSERT_NE(dos_fgets(line, sizeof line, file), nullptr);
    const std::string rewritten(100000, 'z');
    std::ofstream(path, std::ios::trunc) << rewritten;

    // A line may join what was buffered of the old text to the new bytes
    // that follow it at the same place; nothing else.
    const std::string old_text = rows(0, 5000);
    for (const std::string& rest_line : read_rest()) {
        const size_t new_part = std::min(rest_line.find('z'), rest_line.size());
        EXPECT_NE(old_text.find(rest_line.substr(0, new_part)), std::string::npos) << rest_line;
        EXPECT_EQ(rest_line.find_first_not_of('z', new_part), std::string::npos) << rest_line;
        EXPECT_LE(rest_line.size(), size_t{kLineBufferBytes - 1});
    }
}

}  // namespace
