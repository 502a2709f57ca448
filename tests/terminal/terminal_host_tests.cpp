// The terminal host on a pseudo-terminal: what it sends for a frame, the
// keys it reads, the modes it restores, the children it runs. The test
// reads the pseudo-terminal's other side, as a terminal would.
#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"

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
        set_size(25, 80);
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
    // The terminal's new size; the kernel signals the size change only to a
    // terminal's own processes, so a test raises SIGWINCH itself.
    void set_size(int rows, int cols) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    int slave() const { return slave_; }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // The bytes that the host wrote since the last call. A mark written to
    // the terminal after them comes out behind them, so its arrival says
    // that they have all arrived.
    std::string take_output() {
        ssize_t written = write(slave_, kEndMark.data(), kEndMark.size());
        EXPECT_EQ(written, ssize_t(kEndMark.size()));
        std::string taken;
        wait_until([&] {
            std::lock_guard lock(mutex_);
            size_t mark = output_.find(kEndMark);
            if (mark == std::string::npos) return false;
            taken = output_.substr(0, mark);
            output_.erase(0, mark + kEndMark.size());
            return true;
        });
        return taken;
    }
    // Waits until the host can read this many typed bytes.
    void wait_until_readable(int bytes) {
        wait_until([&] {
            int waiting = 0;
            return ioctl(slave_, FIONREAD, &waiting) == 0 && waiting >= bytes;
        });
    }

  private:
    static constexpr std::string_view kEndMark = "<end of output 7f3a>";

    // Polls the condition; a test that waits longer than any machine would
    // fails.
    template <typename Condition>
    static void wait_until(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the terminal never got there";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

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
        host = std::make_unique<TerminalHost>(options());
    }
    void TearDown() override { install_host(nullptr); }

    virtual TerminalOptions options() const {
        TerminalOptions options;
        options.tty_path = terminal.slave_path();
        options.term = "xterm-256color";
        return options;
    }

    // The bytes of a frame that draws every cell of the screen as it is: the
    // first frame after a child program.
    size_t full_repaint_bytes() {
        host->run_child({"true"}, ChildScreen::resume_at_once);
        terminal.take_output();
        host->present();
        return terminal.take_output().size();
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
    terminal.take_output();

    // The same screen again sends nothing.
    host->present();
    EXPECT_EQ(terminal.take_output(), "");

    // The bar one line down: two rows change their colour, a small part of
    // drawing the screen afresh.
    paint_viewer_screen(2, 'a');
    host->present();
    size_t bar_move = terminal.take_output().size();
    size_t full = full_repaint_bytes();
    EXPECT_GT(bar_move, 0u);
    EXPECT_LT(bar_move * 4, full);

    // A new page: every text row changes, and costs no more than a full
    // repaint of it.
    paint_viewer_screen(2, 'k');
    host->present();
    size_t page = terminal.take_output().size();
    EXPECT_GT(page, bar_move);
    EXPECT_LE(page, full_repaint_bytes());

    RecordProperty("full_repaint_bytes", static_cast<int>(full));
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

// A key that has come is told without a wait and stays for the next read;
// a lone ESC is the Escape key once its delay has passed.
TEST_F(TerminalHostTest, AKeyThatCameWaitsForTheNextRead) {
    EXPECT_FALSE(host->key_waiting());
    terminal.type("ab");
    terminal.wait_until_readable(2);
    EXPECT_EQ(host->key_waiting(), (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(host->key_waiting(), (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(host->read_key(), (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(host->key_waiting(), (BiosKey{0x30, 'b'}));
    EXPECT_EQ(host->read_key(), (BiosKey{0x30, 'b'}));
    EXPECT_FALSE(host->key_waiting());
    terminal.type("\x1b");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!host->key_waiting() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(host->key_waiting(), bios_keys::esc);
    EXPECT_EQ(host->read_key(), bios_keys::esc);
}

// A read that ends inside a sequence, then a repaint slower than the ESC
// delay: the rest of the sequence, waiting unread, still finishes it.
TEST_F(TerminalHostTest, SequenceCutByAReadSurvivesASlowRepaint) {
    terminal.type("\x1b[B\x1b");
    EXPECT_EQ(host->read_key(), bios_keys::down);
    terminal.type("[B");
    terminal.wait_until_readable(2);
    // The repaint, longer than the delay.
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
    terminal.take_output();
    paint_viewer_screen(1, 'a');
    host->present();
    std::string first_frame = terminal.take_output();
    termios during_viewer{};
    tcgetattr(terminal.slave(), &during_viewer);
    EXPECT_EQ(during_viewer.c_lflag & ICANON, 0u);

    EXPECT_EQ(host->run_child({"sh", "-c", "exit 4"}, ChildScreen::resume_at_once), 4);
    EXPECT_EQ(host->run_child({"no-such-program-korvane"}, ChildScreen::resume_at_once), -1);
    std::string around_child = terminal.take_output();
    EXPECT_NE(around_child.find("\x1b[?1049l"), std::string::npos);

    // Back: the next frame draws every cell again, as the first one did (give
    // or take the few bytes that set the terminal's modes up again), where
    // the same screen would otherwise send nothing.
    host->present();
    double redrawn = static_cast<double>(terminal.take_output().size());
    EXPECT_NEAR(redrawn, static_cast<double>(first_frame.size()), first_frame.size() * 0.1);
}

// A mode asked of the terminal while the host holds it: set at start, reset
// before a child runs and set again after it, reset at exit.
void expect_held_mode(PseudoTerminal& terminal, TerminalHost& host, std::string_view on,
                      std::string_view off) {
    EXPECT_NE(terminal.take_output().find(on), std::string::npos) << "at start";

    host.run_child({"sh", "-c", "printf CHILD-RUNS"}, ChildScreen::resume_at_once);
    std::string around_child = terminal.take_output();
    size_t child = around_child.find("CHILD-RUNS");
    ASSERT_NE(child, std::string::npos);
    EXPECT_LT(around_child.find(off), child);
    EXPECT_GT(around_child.rfind(on), child);
    EXPECT_EQ(around_child.rfind(off), around_child.find(off)) << "one reset";

    host.close();
    std::string closing = terminal.take_output();
    EXPECT_NE(closing.find(off), std::string::npos) << "at exit";
    EXPECT_EQ(closing.find(on), std::string::npos);
}

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

// xterm by default sends Alt and a key as one character with its eighth bit
// set, which the viewer cannot tell from a typed one: the host asks for ESC
// and the key while it holds the terminal, and gives the terminal back
// without that mode to children and at exit.
TEST_F(TerminalHostTest, AltKeysAreEscapePrefixedWhileTheHostHoldsTheTerminal) {
    expect_held_mode(terminal, *host, "\x1b[?1036h", "\x1b[?1036l");
}

TEST_F(TerminalHostTest, WithoutMouseReportingTheMouseIsLeftToTheTerminal) {
    host->present();
    EXPECT_EQ(terminal.take_output().find("\x1b[?1000h"), std::string::npos);
}

// --mouse: the terminal reports the mouse while the host holds it; its own
// text selection is back for a child and at exit (and at a stop, which
// gives the terminal back the same way).
class MouseTerminalHostTest : public TerminalHostTest {
  protected:
    TerminalOptions options() const override {
        TerminalOptions options = TerminalHostTest::options();
        options.mouse_reporting = true;
        return options;
    }
};

TEST_F(MouseTerminalHostTest, TheMouseIsReportedWhileTheHostHoldsTheTerminal) {
    expect_held_mode(terminal, *host, kMouseOn, kMouseOff);
}

TEST_F(MouseTerminalHostTest, ReportsReachTheProgramOneEventEachInOrder) {
    install_host(host.get());
    terminal.type("\x1b[<65;5;3M\x1b[<0;7;2Ma");
    // A plain key read passes the reports by and leaves them waiting.
    EXPECT_EQ(bios_read_key(), (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(bios_read_input().event, HostEvent::mouse);
    EXPECT_EQ(mouse_report(), (MouseReport{MouseButton::wheel_down, true, 2, 4}));
    EXPECT_EQ(bios_read_input().event, HostEvent::mouse);
    EXPECT_EQ(mouse_report(), (MouseReport{MouseButton::left, true, 1, 6}));
    terminal.type("b");
    EXPECT_EQ(bios_read_input().key, (BiosKey{0x30, 'b'}));
    // A key told waiting behind a report leaves the report's event first.
    terminal.type("\x1b[<0;1;1Mc");
    terminal.wait_until_readable(10);
    EXPECT_EQ(bios_key_waiting(), (BiosKey{0x2E, 'c'}));
    EXPECT_EQ(bios_read_input().event, HostEvent::mouse);
    EXPECT_EQ(bios_read_input().key, (BiosKey{0x2E, 'c'}));
}

// The modern presentation's host: the display takes the terminal's size,
// never less than the smallest screen, when the program reads its input.
class FollowingTerminalHostTest : public TerminalHostTest {
  protected:
    TerminalOptions options() const override {
        TerminalOptions options = TerminalHostTest::options();
        options.display_follows_terminal = true;
        options.smallest_display = {20, 80};
        return options;
    }
};

TEST_F(FollowingTerminalHostTest, TheDisplayTakesTheTerminalsSizeWithTheResizeEvent) {
    install_host(host.get());
    terminal.set_size(43, 132);
    raise(SIGWINCH);
    terminal.type("a");
    EXPECT_EQ(bios_read_key(), (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(pc_screen_columns(), 80) << "a plain key read keeps the size";

    const BiosInput resized = bios_read_input();
    EXPECT_EQ(resized.event, HostEvent::resize);
    EXPECT_EQ(pc_screen_rows(), 43);
    EXPECT_EQ(pc_screen_columns(), 132);

    terminal.set_size(10, 60);
    raise(SIGWINCH);
    EXPECT_EQ(bios_read_input().event, HostEvent::resize);
    EXPECT_EQ(pc_screen_rows(), 20);
    EXPECT_EQ(pc_screen_columns(), 80);
    EXPECT_EQ(host->display_for_terminal(), (DisplaySize{20, 80}));
}

TEST_F(FollowingTerminalHostTest, AnEventPostedFromAnotherThreadEndsTheWait) {
    install_host(host.get());
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        host_event_post(HostEvent::resize);
    });
    EXPECT_EQ(bios_read_input().event, HostEvent::resize);
    poster.join();
}

// A host in the locale of a terminal that shows Unicode, or of one that
// shows ASCII only.
class LocaleTerminalHostTest : public TerminalHostTest {
  protected:
    void SetUp() override {}
    void start_in(const char* locale, bool characters_beyond_code_page = false) {
        // One host at a time: the one that goes puts the terminal's modes back.
        install_host(nullptr);
        host.reset();
        setenv("LC_ALL", locale, 1);
        pc_reset(PcConfig{});
        TerminalOptions with = options();
        with.characters_beyond_code_page = characters_beyond_code_page;
        host = std::make_unique<TerminalHost>(with);
        install_host(host.get());
    }
    void TearDown() override {
        TerminalHostTest::TearDown();
        host.reset();
        unsetenv("LC_ALL");
    }

    struct Cell {
        uint8_t byte;
        uint32_t character;
        CellLook look{};
    };
    // Row 0 from column 0: each cell's byte and text.
    static void put_row(const std::vector<Cell>& cells) {
        uint8_t* memory = video_memory(kColourSegment);
        VideoText* text = video_text(kColourSegment);
        for (size_t column = 0; column < cells.size(); ++column) {
            memory[column * 2] = cells[column].byte;
            memory[column * 2 + 1] = kText;
            text[column] = {cells[column].character, cells[column].look};
        }
    }
    std::string frame() {
        host->present();
        return terminal.take_output();
    }
};

TEST_F(LocaleTerminalHostTest, CellTextShowsAsItselfInAUtf8Locale) {
    start_in("C.UTF-8");
    frame();
    const uint32_t accented = video_text_cluster(U"e\u0301");
    put_row({{'?', U'\u00E9'},
             {'?', U'\u4E2D' | kTextWide},
             {' ', kTextWideTail},
             {'?', accented},
             {'a', 0, {{}, {}, kLookUnderline}},
             {'d', 0, {{}, {}, kLookDim}},
             {'?', U'\u009B'},
             {'?', U'\u4E8C' | kTextWide},
             {'x', 0}});
    const std::string shown = frame();
    EXPECT_NE(shown.find("\xC3\xA9\xE4\xB8\xAD"), std::string::npos) << "é, then 中 in two columns";
    EXPECT_NE(shown.find("e\xCC\x81"), std::string::npos) << "e with its combining acute";
    EXPECT_TRUE(shown.find("\x1b[4m") != std::string::npos ||
                shown.find("\x1b[0;4m") != std::string::npos)
        << "underlined";
    EXPECT_NE(shown.find("\x1b[0;2m"), std::string::npos) << "dim";
    EXPECT_EQ(shown.find("\xC2\x9B"), std::string::npos) << "no C1 control reaches the terminal";
    EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos) << "it shows as the replacement";
    EXPECT_EQ(shown.find("\xE4\xBA\x8C"), std::string::npos)
        << "a wide character without its right half is not drawn";
}

TEST_F(LocaleTerminalHostTest, CellTextShowsAsTheNearestStandInElsewhere) {
    start_in("C");
    frame();
    put_row({{'?', U'<'},
             {'?', U'\u00E9'},
             {'?', U'\u0151'},
             {'?', U'\u4E2D' | kTextWide},
             {' ', kTextWideTail},
             {'?', U'>'}});
    const std::string shown = frame();
    EXPECT_NE(shown.find("<eo? >"), std::string::npos) << shown;
}

TEST_F(LocaleTerminalHostTest, ACharacterTheCodePageLacksIsAKeyOnlyWhenAskedFor) {
    start_in("C.UTF-8");
    terminal.type("\xE4\xB8\xAD\xC3\xA9");
    const BiosInput accented = bios_read_input();
    EXPECT_EQ(accented.key, (BiosKey{0, 0x82})) << "中 was dropped";
    EXPECT_EQ(accented.character, U'\u00E9');

    start_in("C.UTF-8", true);
    terminal.type("\xE4\xB8\xAD");
    const BiosInput wide = bios_read_input();
    EXPECT_EQ(wide.key, (BiosKey{0, 0}));
    EXPECT_EQ(wide.character, U'\u4E2D');
}

TEST_F(TerminalHostTest, WithoutFollowingTheDisplayKeepsItsSize) {
    install_host(host.get());
    terminal.set_size(43, 132);
    raise(SIGWINCH);
    terminal.type("a");
    EXPECT_EQ(bios_read_input().key, (BiosKey{0x1E, 'a'}));
    EXPECT_EQ(pc_screen_rows(), 25);
    EXPECT_EQ(pc_screen_columns(), 80);
}

}  // namespace
