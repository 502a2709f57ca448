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

// A terminal that is itself descriptor 0 (standard input was closed when
// it was opened) is still the child's standard input: dup2 onto itself
// would keep its close-on-exec flag and leave the child without it.
TEST_F(ChildProcess, TerminalThatIsDescriptorZeroStaysTheChildsInput) {
    int saved_input = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 10);
    int zero = open("/dev/zero", O_RDWR | O_CLOEXEC);
    ASSERT_EQ(dup3(zero, STDIN_FILENO, O_CLOEXEC), STDIN_FILENO);
    close(zero);

    int status = run_program({"sh", "-c",
                              "[ /dev/zero -ef /proc/self/fd/0 ] && [ /dev/zero -ef "
                              "/proc/self/fd/1 ] && [ /dev/zero -ef /proc/self/fd/2 ]"},
                             STDIN_FILENO);

    dup2(saved_input, STDIN_FILENO);
    close(saved_input);
    EXPECT_EQ(status, 0);
}

TEST_F(ChildProcess, ParentsSignalHandlingIsBackAfterTheChild) {
    signal(SIGINT, SIG_DFL);
    run_program({"true"}, terminal_);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
