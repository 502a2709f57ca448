// Long work between two key waits shows the screen once, so that a notice
// written before it is seen; short work never does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/pc/pc_lifecycle.h"
#include "platform/pc/platform.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr char kNotice[] = "LOADING..";
constexpr int kBlockBytes = 100;

// Keeps row 0 as it stood at every present.
class RecordingHost : public ScriptedHost {
  public:
    void present() override {
        ScriptedHost::present();
        shown.push_back(row_text(0, 0, static_cast<int>(std::strlen(kNotice))));
        data_was_there.push_back(data_written.load());
        presented = true;
    }

    std::vector<std::string> shown;
    std::vector<bool> data_was_there;
    std::atomic<bool> data_written{false};
    std::atomic<bool> presented{false};
};

class BusyScreen : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        install_host(&recorder);
        std::memcpy(video_memory(kColourSegment), "L\7O\7A\7D\7I\7N\7G\7.\7.\7", 18);
    }
    void TearDown() override {
        busy_screen_set_delay(kBusyScreenDelayMs);
        PcTest::TearDown();
    }

    // Reads the whole file, a read a block of 100 bytes.
    void read_all(const std::string& path) {
        DosFile* file = dos_fopen_text(path.c_str());
        ASSERT_NE(file, nullptr);
        char block[kBlockBytes];
        while (dos_read_block(file, block, sizeof block) > 0) {
        }
        dos_fclose(file);
    }

    ScratchDir dir;
    RecordingHost recorder;
};

TEST_F(BusyScreen, LongWorkShowsTheScreenOnceWithItsNotice) {
    busy_screen_set_delay(0);
    std::string path = dir.write("long", std::string(50 * kBlockBytes, 'x'));

    read_all(path);

    EXPECT_EQ(recorder.shown, std::vector<std::string>{kNotice});
}

TEST_F(BusyScreen, WorkShorterThanTheDelayShowsNothing) {
    busy_screen_set_delay(10000);
    std::string path = dir.write("short", "a few lines\nof text\n");

    read_all(path);

    EXPECT_EQ(recorder.presents(), 0);
}

TEST_F(BusyScreen, AKeyWaitStartsTheNextWorkAfresh) {
    busy_screen_set_delay(0);
    std::string path = dir.write("long", std::string(5 * kBlockBytes, 'x'));
    read_all(path);
    recorder.push_key(BiosKey{0x1C, 0x0D});

    bios_read_key();
    read_all(path);

    // One present for each read, and the key wait's own.
    EXPECT_EQ(recorder.presents(), 3);
}

TEST_F(BusyScreen, AReadThatWaitsOnAPipeShowsTheScreenBeforeTheDataComes) {
    busy_screen_set_delay(20);
    std::string path = dir.file("fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] {
        int fd = open(path.c_str(), O_WRONLY);
        // The data comes once the screen has been shown, or never for a
        // reader that would not show it (which the test then catches).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!recorder.presented && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        recorder.data_written = true;
        ASSERT_EQ(write(fd, "late\n", 5), 5);
        close(fd);
    });

    read_all(path);
    writer.join();

    ASSERT_EQ(recorder.shown, std::vector<std::string>{kNotice});
    EXPECT_FALSE(recorder.data_was_there.front());
}

}  // namespace
