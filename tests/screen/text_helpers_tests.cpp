// trim_right over its blanks, and file_exists over a scratch directory.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "screen/text_helpers.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Checks trimming on a table of strings, and file lookup on real files in a temporary directory.
// The trimming test is a plain loop without a fixture. The file tests build a fresh directory
// after the screen fixture's own set-up, look names up in it through exists, and delete it again
// before the fixture's tear-down.
struct TrimCase {
    const char* text;
    const char* expected;
};

const TrimCase kTrimCases[] = {
    {"WORD   ", "WORD"},
    {"   ", ""},
    {"", ""},
    {"TWO WORDS", "TWO WORDS"},
    {"  LEAD", "  LEAD"},
    {"TAB\t", "TAB\t"},
    {"SPACE TAB \t", "SPACE TAB \t"},
    {" ", ""},
    {"X ", "X"},
};

TEST(TrimRight, RemovesOnlyTrailingSpaces) {
    for (const TrimCase& row : kTrimCases) {
        // trim_right works in place through a char pointer, so it needs a writable copy of the
        // literal. It cannot change the string's size, which is why the result is read through
        // c_str up to its terminating zero.
        std::string text = row.text;
        trim_right(text.data());
        EXPECT_STREQ(text.c_str(), row.expected) << "\"" << row.text << "\"";
    }
}

class FileExists : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and a random number keep apart the directories of tests that run at the
        // same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("korvane-screen-" + std::string(info->name()) + "-" +
                std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "subdir");
        write("plain.txt");
        write("readonly.txt");
        // This replaces the permissions outright, leaving no write bit, so it must follow the
        // write that creates the file.
        std::filesystem::permissions(dir_ / "readonly.txt", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read);
        write(".hidden");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        ScreenTest::TearDown();
    }

    void write(const char* name) { std::ofstream(dir_ / name) << "text\n"; }
    bool exists(const std::string& name) const { return file_exists((dir_ / name).c_str()); }

    std::filesystem::path dir_;
};

TEST_F(FileExists, OrdinaryAndReadOnlyFilesExist) {
    EXPECT_TRUE(exists("plain.txt"));
    EXPECT_TRUE(exists("readonly.txt"));
}

TEST_F(FileExists, DirectoriesHiddenFilesAndMissingNamesDoNot) {
    EXPECT_FALSE(exists("subdir"));
    EXPECT_FALSE(exists(".hidden"));
    EXPECT_FALSE(exists("missing.txt"));
    // Passed directly, because exists would put the directory in front and the name would no
    // longer be empty.
    EXPECT_FALSE(file_exists(""));
}

TEST_F(FileExists, WildcardsMatchAnyOrdinaryFile) {
    EXPECT_TRUE(exists("*.txt"));
    // The pattern is in upper case and the file in lower case, so matching must ignore case.
    EXPECT_TRUE(exists("PLAIN.???"));
    EXPECT_TRUE(exists("p*"));
    EXPECT_FALSE(exists("*.doc"));
    // A question mark stands for a single character, so this does not match plain.txt.
    EXPECT_FALSE(exists("?.txt"));
    EXPECT_FALSE(exists("sub*")) << "a directory is no normal file";
}

}  // namespace
