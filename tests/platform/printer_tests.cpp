// The printer stream: the exact bytes of each print job at the destination
// that KORVANE_PRINTER names, and the job's end at the next keyboard read.
// Printers that fail (a print command that never reads, one that never
// ends, one that cannot be found, a device that is full, a FIFO that nobody
// reads, a FIFO or a terminal that stops taking bytes) lose the job without
// a word; the program goes on, the next job works, and a print command
// that lost its job and would not end is gone, while one that took its job
// is left to end in its own time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"
#include "platform/pc/pc_lifecycle.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Every byte value once, and the bytes of a printed line.
std::string all_byte_values() {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

const std::string kJob =
    "\x0C"
    "first line\n\r" +
    all_byte_values() + "\n\r";

// The tests' printers that work take every byte and end, however busy the
// machine: the program waits for them as long as a test may run.
constexpr int kPatientMs = 50'000;

class Printer : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        printer_set_limits({kPatientMs, kPatientMs});
    }
    void TearDown() override {
        PcTest::TearDown();
        printer_set_limits({});
    }

    ScratchDir dir;

    void set_printer(const std::string& setting) { pc().environment["KORVANE_PRINTER"] = setting; }
    // Prints bytes; true when every byte was taken.
    bool print(std::string_view bytes) {
        bool taken = true;
        for (char ch : bytes)
            taken &= dos_fputc(static_cast<uint8_t>(ch), dos_stdprn()) >= 0;
        return taken;
    }
    // Ends the job as the program does: it waits for a key.
    void wait_for_key() {
        host.push_key(bios_keys::enter);
        bios_read_key();
    }
};

TEST_F(Printer, FileDestinationGetsTheBytesAppendedExactly) {
    std::string out = dir.write("printer.out", "before|");
    set_printer(out);

    EXPECT_TRUE(print(kJob));
    wait_for_key();

    EXPECT_EQ(ScratchDir::read(out), "before|" + kJob);
    EXPECT_EQ(host.printer(), kJob);
}

TEST_F(Printer, CommandDestinationGetsTheBytesThroughAPipe) {
    std::string out = dir.file("piped.out");
    set_printer("|cat > '" + out + "'");

    EXPECT_TRUE(print(kJob));
    wait_for_key();

    EXPECT_EQ(ScratchDir::read(out), kJob);
}

TEST_F(Printer, EachKeyboardReadEndsOnePrintJob) {
    set_printer("|cat > \"$(mktemp -p '" + dir.path() + "' job.XXXXXX)\"");

    print("one");
    wait_for_key();
    print("two");
    wait_for_key();
    wait_for_key();

    std::multiset<std::string> jobs;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        jobs.insert(ScratchDir::read(entry.path()));
    }
    EXPECT_EQ(jobs, (std::multiset<std::string>{"one", "two"}));
}

TEST_F(Printer, ExitEndsThePrintJob) {
    std::string out = dir.file("at_exit.out");
    set_printer("|cat > '" + out + "'");

    int code = run_until_exit([&] {
        print("last words\n\r");
        dos_exit(3);
    });

    EXPECT_EQ(code, 3);
    EXPECT_EQ(ScratchDir::read(out), "last words\n\r");
}

TEST_F(Printer, ACommandThatStopsReadingNeitherEndsTheProgramNorTheNextJob) {
    set_printer("|exec 0<&-");

    EXPECT_FALSE(print(std::string(256 * 1024, 'x')));
    wait_for_key();

    std::string out = dir.file("after.out");
    set_printer(out);
    EXPECT_TRUE(print("again"));
    wait_for_key();
    EXPECT_EQ(ScratchDir::read(out), "again");
}

// A terminal as the printer gets the text but nothing it would act on: a
// document's ESC c must not reset the terminal under the viewer.
TEST_F(Printer, TerminalGetsNoControlCodes) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    termios modes{};
    ASSERT_EQ(tcgetattr(terminal, &modes), 0);
    cfmakeraw(&modes);
    ASSERT_EQ(tcsetattr(terminal, TCSANOW, &modes), 0);
    set_printer(ptsname(master));

    EXPECT_TRUE(
        print("\x0C"
              "a\x1b"
              "cb\x07\x7f\x9b"
              "2J\xc2\x9b"
              "2J caf\xc3\xa9 \xc2\xa0\xc4\x80\t.\n\r"));
    wait_for_key();

    char got[128];
    const ssize_t count = read(master, got, sizeof got);
    EXPECT_EQ(std::string(got, static_cast<size_t>(std::max<ssize_t>(count, 0))),
              "\x0C"
              "acb2J2J caf\xc3\xa9 \xc2\xa0\xc4\x80\t.\n\r");
    close(terminal);
    close(master);
}

TEST_F(Printer, AFileThatCannotBeOpenedFailsQuietly) {
    set_printer(dir.file("no/such/dir/printer.out"));

    EXPECT_FALSE(print("lost"));
    wait_for_key();

    EXPECT_EQ(host.printer(), "lost");
}

TEST_F(Printer, DefaultIsLprWhenItIsOnThePath) {
    std::string out = dir.file("lpr.out");
    std::string lpr = dir.write("bin/lpr", "#!/bin/sh\nexec cat > '" + out + "'\n");
    ASSERT_EQ(chmod(lpr.c_str(), 0755), 0);
    pc().environment.erase("KORVANE_PRINTER");
    pc().environment["PATH"] = dir.file("bin") + ":/usr/bin:/bin";

    print(kJob);
    wait_for_key();

    EXPECT_EQ(ScratchDir::read(out), kJob);
}

TEST_F(Printer, WithoutLprOrASettingTheBytesGoNowhere) {
    pc().environment.erase("KORVANE_PRINTER");
    pc().environment["PATH"] = dir.make_dir("empty");

    EXPECT_TRUE(print("into the void"));
    wait_for_key();

    EXPECT_EQ(host.printer(), "into the void");
}

// More than a pipe holds, so that a command that does not read stalls it.
const std::string kLargeJob(1 << 20, 'x');

class FailingPrinter : public Printer {
  protected:
    void SetUp() override {
        Printer::SetUp();
        printer_set_limits({100, 100});
    }

    // A command line that writes its shell's process id to a file first.
    std::string noting_pid(const std::string& command) {
        return "|echo $$ > '" + dir.file("pid") + "'; " + command;
    }
    // The process id that the command has noted in the file, once it has
    // (the whole line): a command may be slow to start on a busy machine. 0
    // when it never did.
    pid_t noted_pid(const std::string& name = "pid") {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string pid = ScratchDir::read(dir.file(name));
            if (!pid.empty() && pid.back() == '\n') return std::stoi(pid);
            usleep(10'000);
        }
        return 0;
    }
    // It runs now: neither gone nor a zombie.
    static bool process_runs(pid_t pid) {
        const std::string stat = ScratchDir::read("/proc/" + std::to_string(pid) + "/stat");
        const size_t state = stat.rfind(')');
        return !stat.empty() && state != std::string::npos && stat.substr(state, 3) != ") Z";
    }
    // Whether the noted process still runs. A process killed a moment ago
    // may take a while to go on a busy machine, and may stay a zombie if its
    // new parent does not reap it.
    bool noted_process_alive(const std::string& name = "pid") {
        const pid_t pid = noted_pid(name);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!process_runs(pid)) return false;
            usleep(10'000);
        }
        return true;
    }
    // The next job reaches a file whole.
    void expect_next_job_works() {
        const std::string out = dir.file("next.out");
        set_printer(out);
        EXPECT_TRUE(print("next job"));
        wait_for_key();
        EXPECT_EQ(ScratchDir::read(out), "next job");
    }
};

TEST_F(FailingPrinter, CommandThatNeverReadsNorEndsLosesTheJobAndIsEnded) {
    set_printer(noting_pid("exec sleep 60"));

    EXPECT_FALSE(print(kLargeJob));
    ASSERT_NE(noted_pid(), 0);
    wait_for_key();

    EXPECT_FALSE(noted_process_alive());
    expect_next_job_works();
}

// A command that took its whole job but is slow to end (lpr on a busy
// machine) still prints: past the finish limit the program goes on without
// it, never ends it, and reaps it once it has ended.
TEST_F(FailingPrinter, CommandThatTookItsJobButIsSlowToEndIsLeftToEnd) {
    printer_set_limits({kPatientMs, 100});
    const std::string out = dir.file("read.out");
    const std::string release = dir.file("release.fifo");
    ASSERT_EQ(mkfifo(release.c_str(), 0600), 0);
    set_printer("|cat > '" + out + "'; echo $$ > '" + dir.file("read") + "'; cat '" + release +
                "'");

    EXPECT_TRUE(print(kLargeJob));
    wait_for_key();

    const pid_t command = noted_pid("read");
    ASSERT_NE(command, 0) << "the command was ended";
    EXPECT_EQ(ScratchDir::read(out), kLargeJob);
    EXPECT_TRUE(process_runs(command)) << "it waits for the release";
    // Without waiting: a command that was ended no longer reads it.
    const int releasing = open(release.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(releasing, 0);
    close(releasing);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (access(("/proc/" + std::to_string(command)).c_str(), F_OK) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        wait_for_key();
        usleep(10'000);
    }
    EXPECT_NE(access(("/proc/" + std::to_string(command)).c_str(), F_OK), 0)
        << "reaped once it ended, no zombie left";
}

// The job is lost, as the command never reads; it ignores SIGTERM once it
// has noted its process id.
TEST_F(FailingPrinter, CommandThatIgnoresTerminationIsKilledWithItsChildren) {
    set_printer("|trap '' TERM; sleep 60 & echo $! > '" + dir.file("child") + "'; echo $$ > '" +
                dir.file("pid") + "'; wait");

    EXPECT_FALSE(print(kLargeJob));
    ASSERT_NE(noted_pid(), 0);
    wait_for_key();

    EXPECT_FALSE(noted_process_alive());
    EXPECT_FALSE(noted_process_alive("child"));
}

TEST_F(FailingPrinter, MissingCommandLosesTheJobQuietly) {
    set_printer("|no-such-print-command-anywhere");

    print(kLargeJob);
    wait_for_key();

    EXPECT_EQ(host.console(), "");
    expect_next_job_works();
}

TEST_F(FailingPrinter, FullDeviceLosesTheRestOfTheJob) {
    set_printer("/dev/full");

    EXPECT_FALSE(print(kLargeJob));
    wait_for_key();

    expect_next_job_works();
}

TEST_F(FailingPrinter, FifoThatNobodyReadsFailsAtOnce) {
    const std::string fifo = dir.file("printer.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    set_printer(fifo);

    EXPECT_FALSE(print("lost"));
    wait_for_key();

    EXPECT_EQ(host.printer(), "lost");
    expect_next_job_works();
}

// A FIFO whose reader holds it open and reads nothing, and a terminal that
// nobody reads (a printer out of paper stops the same way): the job is lost
// once the destination has taken nothing for the stall limit.
TEST_F(FailingPrinter, FifoThatStopsReadingLosesTheRestOfTheJob) {
    const std::string fifo = dir.file("printer.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    set_printer(fifo);

    EXPECT_FALSE(print(kLargeJob));
    wait_for_key();

    close(reader);
    expect_next_job_works();
}

TEST_F(FailingPrinter, TerminalThatNobodyReadsLosesTheRestOfTheJob) {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    set_printer(ptsname(master));

    EXPECT_FALSE(print(kLargeJob));
    wait_for_key();

    close(master);
    expect_next_job_works();
}

}  // namespace
