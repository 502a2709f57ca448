// Printers that fail: a print command that never reads, one that never
// ends, one that cannot be found, a device that is full, a FIFO that nobody
// reads. The job is lost without a word, the program goes on, the next job
// works, and a print command that would not end is gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/bios_keys.h"
#include "platform/pc.h"
#include "platform/pc_lifecycle.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// More than a pipe holds, so that a command that does not read stalls it.
const std::string kLargeJob(1 << 20, 'x');

class FailingPrinter : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        printer_set_limits({100, 100});
    }
    void TearDown() override {
        PcTest::TearDown();
        printer_set_limits({});
    }

    void set_printer(const std::string& setting) { pc().environment["KORVANE_PRINTER"] = setting; }
    // True when every byte was taken.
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
    // A command line that writes its shell's process id to a file first.
    std::string noting_pid(const std::string& command) {
        return "|echo $$ > '" + dir.file("pid") + "'; " + command;
    }
    // Whether the process whose id the file holds still runs. A process
    // killed a moment ago may take a little while to go, and may stay a
    // zombie if its new parent does not reap it.
    bool noted_process_alive(const std::string& name = "pid") {
        const std::string pid = ScratchDir::read(dir.file(name));
        for (int tries = 0; tries < 200; ++tries) {
            const std::string stat =
                ScratchDir::read("/proc/" + std::to_string(std::stoi(pid)) + "/stat");
            const size_t state = stat.rfind(')');
            if (stat.empty() || (state != std::string::npos && stat.substr(state, 3) == ") Z"))
                return false;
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

    ScratchDir dir;
};

TEST_F(FailingPrinter, CommandThatNeverReadsNorEndsLosesTheJobAndIsEnded) {
    set_printer(noting_pid("exec sleep 60"));

    EXPECT_FALSE(print(kLargeJob));
    wait_for_key();

    EXPECT_FALSE(noted_process_alive());
    expect_next_job_works();
}

TEST_F(FailingPrinter, CommandThatReadsAllButNeverEndsGetsTheJobAndIsEnded) {
    const std::string out = dir.file("read.out");
    set_printer(noting_pid("cat > '" + out + "'; exec sleep 60"));

    EXPECT_TRUE(print(kLargeJob));
    wait_for_key();

    EXPECT_EQ(ScratchDir::read(out), kLargeJob);
    EXPECT_FALSE(noted_process_alive());
}

TEST_F(FailingPrinter, CommandThatIgnoresTerminationIsKilledWithItsChildren) {
    set_printer(noting_pid("trap '' TERM; cat > /dev/null; sleep 60 & echo $! > '" +
                           dir.file("child") + "'; wait"));

    EXPECT_TRUE(print("short job"));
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

}  // namespace
