// Spill files: bytes written at the end are read back in place, the file
// lies in TMPDIR without a name, and a write that finds no room leaves the
// file as it was and says why; a file never takes more than half the room
// its file system had.
#include "platform/system/spill_file.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

class SpillFileTest : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        pc().environment["TMPDIR"] = dir.path();
    }
    void TearDown() override {
        spill_file_fail_writes_past(0, 0);
        PcTest::TearDown();
    }

    // Where an open file of the process in the directory points, "DIR/#N
    // (deleted)" for one without a name; empty for none.
    std::string open_file_in_dir() const {
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::string target = std::filesystem::read_symlink(fd.path(), error);
            if (!error && target.rfind(dir.path() + "/", 0) == 0) return target;
        }
        return "";
    }

    ScratchDir dir;
};

}  // namespace

TEST_F(SpillFileTest, BytesWrittenAtTheEndAreReadInPlace) {
    SpillFile* file = spill_file_open();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(spill_file_append(file, "one\n", 4));
    const char* bytes = spill_file_bytes(file);
    ASSERT_TRUE(spill_file_append(file, "two\n", 4));
    EXPECT_EQ(spill_file_bytes(file), bytes) << "the bytes stay where they are as it grows";
    EXPECT_EQ(std::string(bytes, spill_file_size(file)), "one\ntwo\n");
    spill_file_cut(file, 3);
    ASSERT_TRUE(spill_file_append(file, "!", 1));
    EXPECT_EQ(std::string(bytes, spill_file_size(file)), "one!");
    spill_file_close(file);
}

TEST_F(SpillFileTest, LiesInTmpdirWithoutAName) {
    SpillFile* file = spill_file_open();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(spill_file_append(file, "text\n", 5));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no name left in the directory";
    const std::string link = open_file_in_dir();
    EXPECT_NE(link, "") << "the open file lies in TMPDIR";
    EXPECT_NE(link.find("(deleted)"), std::string::npos) << link;
    spill_file_close(file);
    EXPECT_EQ(open_file_in_dir(), "") << "gone with the file";
}

TEST_F(SpillFileTest, ADirectoryThatCannotHoldOneMakesNone) {
    pc().environment["TMPDIR"] = dir.path() + "/missing";
    EXPECT_EQ(spill_file_open(), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(SpillFileTest, AWriteThatFindsNoRoomLeavesTheFileAsItWas) {
    SpillFile* file = spill_file_open();
    ASSERT_NE(file, nullptr);
    spill_file_fail_writes_past(6, ENOSPC);
    ASSERT_TRUE(spill_file_append(file, "one\n", 4));
    EXPECT_FALSE(spill_file_append(file, "two\n", 4));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(std::string(spill_file_bytes(file), spill_file_size(file)), "one\n");
    spill_file_fail_writes_past(0, 0);
    ASSERT_TRUE(spill_file_append(file, "two\n", 4));
    EXPECT_EQ(std::string(spill_file_bytes(file), spill_file_size(file)), "one\ntwo\n");
    spill_file_close(file);
}

// Other writers change the room meanwhile: the bound is checked to within
// what they could write in the time.
TEST_F(SpillFileTest, TakesAtMostHalfTheRoomItsFileSystemHad) {
    const auto free_bytes = [this] {
        struct statvfs system {};
        EXPECT_EQ(statvfs(dir.path().c_str(), &system), 0);
        return uint64_t{system.f_bavail} * system.f_frsize;
    };
    const uint64_t before = free_bytes();
    SpillFile* file = spill_file_open();
    ASSERT_NE(file, nullptr);
    const uint64_t after = free_bytes();
    constexpr uint64_t kSlack = uint64_t{1} << 30;
    EXPECT_LE(spill_file_room(file), std::max(before, after) / 2 + kSlack);
    EXPECT_GE(spill_file_room(file) + kSlack, std::min(before, after) / 2);
    spill_file_close(file);
}
