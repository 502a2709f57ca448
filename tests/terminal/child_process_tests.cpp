// Running child programs: their status, and a program that cannot start.
#include "platform/terminal/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

class ChildProcess : public testing::Test {
  protected:
    void SetUp() override { terminal_ = open("/dev/null", O_RDWR | O_CLOEXEC); }
    void TearDown() override { close(terminal_); }
    int terminal_ = -1;
};

TEST_F(ChildProcess, GivesTheExitStatusOfAProgramFoundAlongPath) {
    EXPECT_EQ(run_program({"sh", "-c", "exit 7"}, terminal_), 7);
    EXPECT_EQ(run_program({"true"}, terminal_), 0);
}

TEST_F(ChildProcess, ProgramKilledBySignalGives128PlusTheSignal) {
    EXPECT_EQ(run_program({"sh", "-c", "kill -TERM $$"}, terminal_), 128 + SIGTERM);
}

TEST_F(ChildProcess, ProgramThatCannotStartGivesMinusOne) {
    EXPECT_EQ(run_program({"no-such-program-korvane"}, terminal_), -1);
    EXPECT_EQ(run_program({"/dev/null"}, terminal_), -1);
    EXPECT_EQ(run_program({}, terminal_), -1);
    // A program that runs and exits with 127 is not a failure to start.
    EXPECT_EQ(run_program({"sh", "-c", "exit 127"}, terminal_), 127);
}

TEST_F(ChildProcess, ChildGetsDefaultSignalsAndTheTerminalAsItsStandardFiles) {
    // The parent ignores SIGINT while it waits, but the child must not.
    signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(run_program({"sh", "-c", "kill -INT $$; exit 3"}, terminal_), 128 + SIGINT);
    EXPECT_EQ(run_program({"sh", "-c", "[ /dev/null -ef /proc/self/fd/1 ]"}, terminal_), 0);
    EXPECT_EQ(run_program({"sh", "-c", "[ /dev/null -ef /proc/self/fd/0 ]"}, terminal_), 0);
    EXPECT_EQ(run_program({"sh", "-c", "[ /dev/null -ef /proc/self/fd/2 ]"}, terminal_), 0);
}

TEST_F(ChildProcess, ParentsSignalHandlingIsBackAfterTheChild) {
    signal(SIGINT, SIG_DFL);
    run_program({"true"}, terminal_);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
