// The terminal host on a pseudo-terminal: what it sends for a frame, the
// keys it reads, the modes it restores, the children it runs. The test
// reads the pseudo-terminal's other side, as a terminal would.
#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/bios_keys.h"
#include "platform/pc.h"

namespace {

constexpr uint8_t kText = 0x1F;
constexpr uint8_t kBar = 0x4F;

// A pseudo-terminal of 80x25 whose output side is drained by a thread (the
// host blocks when nobody reads).
class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        slave_path_ = ptsname(master_);
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(master_, TIOCSWINSZ, &size);
        // Held open so that the terminal's modes outlive the host.
        slave_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        reader_ = std::thread([this] { drain(); });
    }
    ~PseudoTerminal() {
        stop_ = true;
        reader_.join();
        close(slave_);
        close(master_);
    }

    const std::string& slave_path() const { return slave_path_; }
    int slave() const { return slave_; }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // The bytes that arrived since the last call, once none came for 100 ms.
    std::string take_output() {
        size_t seen = SIZE_MAX;
        while (true) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard lock(mutex_);
            if (output_.size() == seen) break;
            seen = output_.size();
        }
        std::lock_guard lock(mutex_);
        return std::exchange(output_, {});
    }

  private:
    void drain() {
        char bytes[4096];
        while (!stop_) {
            pollfd readable{master_, POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0) continue;
            ssize_t got = read(master_, bytes, sizeof bytes);
            if (got <= 0) continue;
            std::lock_guard lock(mutex_);
            output_.append(bytes, static_cast<size_t>(got));
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string output_;
};

class TerminalHostTest : public testing::Test {
  protected:
    void SetUp() override {
        pc_reset(PcConfig{});
        TerminalOptions options;
        options.tty_path = terminal.slave_path();
        options.term = "xterm-256color";
        host = std::make_unique<TerminalHost>(options);
    }

    // The viewer's screen: status line, 23 text rows with the bar on row
    // bar_row, key bar.
    void paint_viewer_screen(int bar_row, char letter) {
        uint8_t* memory = video_memory(kColourSegment);
        for (int row = 0; row < 25; ++row) {
            uint8_t attr = row == 0 || row == 24 ? 0x20 : row == bar_row ? kBar : kText;
            for (int column = 0; column < 80; ++column) {
                uint8_t* cell = memory + (row * 80 + column) * 2;
                cell[0] = static_cast<uint8_t>(column % 7 == 0 ? ' ' : letter + row % 3);
                cell[1] = attr;
            }
        }
    }

    PseudoTerminal terminal;
    std::unique_ptr<TerminalHost> host;
};

TEST_F(TerminalHostTest, FrameSendsOnlyWhatChanged) {
    paint_viewer_screen(1, 'a');
    host->present();
    size_t first_frame = terminal.take_output().size();
    EXPECT_GT(first_frame, 2000u);

    // The same screen again sends nothing.
    host->present();
    EXPECT_EQ(terminal.take_output().size(), 0u);

    // The bar one line down: two rows change their colour.
    paint_viewer_screen(2, 'a');
    host->present();
    size_t bar_move = terminal.take_output().size();
    EXPECT_GT(bar_move, 0u);
    EXPECT_LT(bar_move, 1024u);

    // A new page: every text row changes, about one screen.
    paint_viewer_screen(2, 'k');
    host->present();
    size_t page = terminal.take_output().size();
    EXPECT_GT(page, 23u * 60u);
    EXPECT_LT(page, first_frame * 2);

    RecordProperty("first_frame_bytes", static_cast<int>(first_frame));
    RecordProperty("bar_move_bytes", static_cast<int>(bar_move));
    RecordProperty("page_bytes", static_cast<int>(page));
}

TEST_F(TerminalHostTest, KeysAreDecodedFromTheTerminal) {
    terminal.type(
        "\x1b[B"
        "a\x1bOP\x1b[1;5F");
    EXPECT_EQ(host->read_key(), bios_keys::down);
    EXPECT_EQ(host->read_key(), (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(host->read_key(), bios_keys::f1);
    EXPECT_EQ(host->read_key(), bios_keys::ctrl_end);
    // A lone ESC after its delay.
    terminal.type("\x1b");
    EXPECT_EQ(host->read_key(), bios_keys::esc);
}

// A read that ends inside a sequence, then a repaint slower than the ESC
// delay: the rest of the sequence, waiting unread, still finishes it.
TEST_F(TerminalHostTest, SequenceCutByAReadSurvivesASlowRepaint) {
    terminal.type("\x1b[B\x1b");
    EXPECT_EQ(host->read_key(), bios_keys::down);
    terminal.type("[B");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(host->read_key(), bios_keys::down);
}

TEST_F(TerminalHostTest, CloseRestoresTheModesAndTheMainScreen) {
    host->present();
    terminal.take_output();
    host->close();
    std::string closing = terminal.take_output();
    EXPECT_NE(closing.find("\x1b[?1049l"), std::string::npos);
    termios after{};
    tcgetattr(terminal.slave(), &after);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
}

TEST_F(TerminalHostTest, ChildRunsOnTheNormalScreenAndTheViewerIsRedrawnAfter) {
    paint_viewer_screen(1, 'a');
    host->present();
    terminal.take_output();
    termios during_viewer{};
    tcgetattr(terminal.slave(), &during_viewer);
    EXPECT_EQ(during_viewer.c_lflag & ICANON, 0u);

    EXPECT_EQ(host->run_child({"sh", "-c", "exit 4"}, ChildScreen::resume_at_once), 4);
    EXPECT_EQ(host->run_child({"no-such-program-korvane"}, ChildScreen::resume_at_once), -1);
    std::string around_child = terminal.take_output();
    EXPECT_NE(around_child.find("\x1b[?1049l"), std::string::npos);

    // Back: the next frame draws every cell again.
    host->present();
    EXPECT_GT(terminal.take_output().size(), 2000u);
}

}  // namespace
