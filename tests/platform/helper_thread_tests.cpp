// Helper threads start with the signals that the main thread handles
// blocked, and with those of a fault open; the caller's own mask stays.
#include "platform/system/helper_thread.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

bool blocked(const sigset_t& mask, int signal_number) {
    return sigismember(&mask, signal_number) == 1;
}

}  // namespace

TEST(HelperThread, BlocksTheMainThreadsSignalsButNotThoseOfAFault) {
    sigset_t before;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &before), 0);
    sigset_t in_helper;
    sigemptyset(&in_helper);
    start_helper_thread([&] { pthread_sigmask(SIG_SETMASK, nullptr, &in_helper); }).join();

    for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD,
                              SIGPIPE, SIGALRM, SIGUSR1})
        EXPECT_TRUE(blocked(in_helper, signal_number)) << strsignal(signal_number);
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        EXPECT_FALSE(blocked(in_helper, signal_number)) << strsignal(signal_number);

    sigset_t after;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &after), 0);
    EXPECT_EQ(blocked(after, SIGTERM), blocked(before, SIGTERM)) << "the caller's mask is back";
    EXPECT_EQ(blocked(after, SIGWINCH), blocked(before, SIGWINCH));
}
