// Reading a file in blocks: the bytes as the file holds them, which names
// open which files, files that change while they are read, and reads that
// fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pc/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

// The bytes that dos_read_block gives from here to the file's end, in
// blocks of block_bytes.
std::string read_rest(DosFile* file, size_t block_bytes) {
    std::string bytes;
    std::vector<char> block(block_bytes);
    for (long got; (got = dos_read_block(file, block.data(), block.size())) > 0;) {
        EXPECT_LE(static_cast<size_t>(got), block_bytes);
        bytes.append(block.data(), static_cast<size_t>(got));
    }
    return bytes;
}

class TextFile : public ::testing::Test {
  protected:
    ScratchDir dir;

    // The bytes of the file that name opens, or "(null)".
    static std::string contents_of(const std::string& name) {
        DosFile* file = dos_fopen_text(name.c_str());
        if (file == nullptr) return "(null)";
        std::string bytes = read_rest(file, 4096);
        dos_fclose(file);
        return bytes;
    }
};

// The text-mode rules are the loader's: the blocks hold every CR, the
// Ctrl-Z and what follows it, and NUL bytes, however the file is cut.
TEST_F(TextFile, BlocksGiveTheBytesOfTheFileAsTheyAre) {
    const std::string content("one\r\ntwo\x1A\0three\rfour", 21);
    const std::string path = dir.write("doc.txt", content);
    for (size_t block_bytes : {1, 3, 4096}) {
        DosFile* file = dos_fopen_text(path.c_str());
        ASSERT_NE(file, nullptr);

        EXPECT_EQ(read_rest(file, block_bytes), content) << "blocks of " << block_bytes;
        EXPECT_EQ(dos_ferror(file), 0);
        char byte;
        EXPECT_EQ(dos_read_block(file, &byte, 1), 0) << "ended for good";
        dos_fclose(file);
    }
}

TEST_F(TextFile, UpperCasedNameFindsALowerCaseFileInALowerCaseDirectory) {
    dir.write("docs/guide/readme.txt", "found\n");

    EXPECT_EQ(contents_of(dir.file("DOCS/GUIDE/README.TXT")), "found\n");
    EXPECT_EQ(contents_of(dir.file("Docs\\guide\\ReadMe.txt")), "found\n");
    EXPECT_EQ(contents_of(dir.path() + "\\DOCS\\GUIDE\\README.TXT"), "found\n");
    EXPECT_EQ(contents_of(dir.file("DOCS/GUIDE/README.TX")), "(null)");
}

TEST_F(TextFile, ANameThatExistsAsWrittenWinsOverItsCaseBlindTwins) {
    dir.write("Notes", "mixed\n");
    dir.write("NOTES", "upper\n");
    dir.write("notes", "lower\n");

    EXPECT_EQ(contents_of(dir.file("Notes")), "mixed\n");
    EXPECT_EQ(contents_of(dir.file("notes")), "lower\n");
    EXPECT_EQ(contents_of(dir.file("nOTES")), "upper\n") << "first in byte order";
}

TEST_F(TextFile, RelativeNamesResolveFromTheCurrentDirectory) {
    dir.write("sub/file.txt", "relative\n");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    std::string bytes = contents_of("SUB\\FILE.TXT");

    std::filesystem::current_path(previous);
    EXPECT_EQ(bytes, "relative\n");
}

TEST_F(TextFile, TrueNameIsTheNameOfTheFileThatOpens) {
    dir.write("docs/guide.txt", "found\n");
    dir.write("Notes", "mixed\n");

    EXPECT_EQ(dos_truename(dir.file("DOCS\\GUIDE.TXT").c_str()), dir.file("docs/guide.txt"));
    EXPECT_EQ(dos_truename(dir.file("Notes").c_str()), dir.file("Notes"));
    EXPECT_EQ(dos_truename(dir.file("NEW.TXT").c_str()), dir.file("NEW.TXT")) << "nothing answers";
}

TEST_F(TextFile, DirectoriesAndMissingFilesDoNotOpen) {
    dir.make_dir("folder");

    EXPECT_EQ(contents_of(dir.file("folder")), "(null)");
    EXPECT_EQ(contents_of(dir.file("FOLDER")), "(null)");
    EXPECT_EQ(contents_of(dir.file("missing.txt")), "(null)");
    EXPECT_EQ(contents_of(""), "(null)");
}

TEST_F(TextFile, AFileThatCannotBeReadDoesNotOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::string path = dir.write("secret.txt", "hidden\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);

    EXPECT_EQ(contents_of(path), "(null)");
    EXPECT_EQ(contents_of(dir.file("SECRET.TXT")), "(null)");
}

// A terminal is where the keys come from: read as a document, it would take
// them, ESC included, and nothing could end the program.
TEST_F(TextFile, ATerminalDoesNotOpen) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    EXPECT_EQ(contents_of(ptsname(master)), "(null)");
    close(master);
}

TEST_F(TextFile, APipeOpensLikeAFileAndIsReadToItsEnd) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string content = "from\r\na pipe\n";
    ASSERT_EQ(write(ends[1], content.data(), content.size()), ssize_t(content.size()));
    close(ends[1]);

    EXPECT_EQ(contents_of("/dev/fd/" + std::to_string(ends[0])), content);
    close(ends[0]);
}

// A read that fails ends the file, and the error is kept: a failing disk
// must not look like a short file. /proc/self/mem fails with EIO at its
// start, where nothing is mapped.
TEST_F(TextFile, AReadThatFailsEndsTheFileAndGivesItsError) {
    DosFile* file = dos_fopen_text("/proc/self/mem");
    ASSERT_NE(file, nullptr);
    char block[16];

    EXPECT_EQ(dos_read_block(file, block, sizeof block), -1);
    EXPECT_EQ(dos_ferror(file), EIO);
    EXPECT_EQ(dos_read_block(file, block, sizeof block), 0);
    EXPECT_EQ(dos_ferror(file), EIO);
    dos_fclose(file);
}

// Files that change while they are read: the reader never asks for a size,
// so a file that grows before its end is reached is read to its new end,
// and one that shrinks (or is emptied and rewritten) ends where it now ends,
// with no byte that the file does not hold.
constexpr size_t kBlockBytes = 32000;

// Lines "row 00000 ..." that fill several blocks.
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
        std::vector<char> block(kBlockBytes);
        ASSERT_EQ(dos_read_block(file, block.data(), block.size()), long{kBlockBytes});
    }
    void TearDown() override { dos_fclose(file); }

    ScratchDir dir;
    std::string path;
    DosFile* file = nullptr;
};

TEST_F(ChangingFile, GrowingMidReadIsReadOn) {
    std::ofstream(path, std::ios::app) << rows(5000, 3000);

    EXPECT_EQ(read_rest(file, kBlockBytes), rows(0, 8000).substr(kBlockBytes));
    EXPECT_EQ(dos_ferror(file), 0);
}

TEST_F(ChangingFile, ShrinkingEndsWhereTheFileNowEnds) {
    ASSERT_EQ(truncate(path.c_str(), 100), 0);

    EXPECT_EQ(read_rest(file, kBlockBytes), "");
    EXPECT_EQ(dos_ferror(file), 0);
}

TEST_F(ChangingFile, EmptiedAndRewrittenGivesOnlyBytesTheFileNowHolds) {
    const std::string rewritten(100000, 'z');
    std::ofstream(path, std::ios::trunc) << rewritten;

    EXPECT_EQ(read_rest(file, kBlockBytes), rewritten.substr(kBlockBytes));
}

}  // namespace
