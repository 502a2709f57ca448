// Files that change while they are read: the reader never asks for a size,
// so a file that grows before its end is reached is read to its new end,
// and one that shrinks (or is emptied and rewritten) ends where it now ends,
// with no byte that the file never held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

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

}  // namespace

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
