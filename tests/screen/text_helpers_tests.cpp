// trim_right over its blanks, and file_exists over a scratch directory.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "screen/text_helpers.h"
#include "tests/screen/screen_fixture.h"

namespace {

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
        dir_ = std::filesystem::temp_directory_path() /
               ("korvane-screen-" + std::string(info->name()) + "-" +
                std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "subdir");
        write("plain.txt");
        write("readonly.txt");
        std::filesystem::permissions(dir_ / "readonly.txt", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read);
        write(".hidden");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        ScreenTest::TearDown();
    }

    void write(const char* name) { std::ofstream(dir_ / name) << "text\n"; }
    int exists(const std::string& name) const { return file_exists((dir_ / name).c_str()); }

    std::filesystem::path dir_;
};

TEST_F(FileExists, OrdinaryAndReadOnlyFilesExist) {
    EXPECT_EQ(exists("plain.txt"), 1);
    EXPECT_EQ(exists("readonly.txt"), 1);
}

TEST_F(FileExists, DirectoriesHiddenFilesAndMissingNamesDoNot) {
    EXPECT_EQ(exists("subdir"), 0);
    EXPECT_EQ(exists(".hidden"), 0);
    EXPECT_EQ(exists("missing.txt"), 0);
    EXPECT_EQ(file_exists(""), 0);
}

TEST_F(FileExists, WildcardsMatchAnyOrdinaryFile) {
    EXPECT_EQ(exists("*.txt"), 1);
    EXPECT_EQ(exists("PLAIN.???"), 1);
    EXPECT_EQ(exists("p*"), 1);
    EXPECT_EQ(exists("*.doc"), 0);
    EXPECT_EQ(exists("?.txt"), 0);
    EXPECT_EQ(exists("sub*"), 0) << "a directory is no normal file";
}

}  // namespace
