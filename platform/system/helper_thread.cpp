// The mask is set on the calling thread around the start, so that the new
// thread inherits it before it runs anything.
#include "platform/system/helper_thread.h"

#include <signal.h>

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

class SignalsBlocked {
  public:
    SignalsBlocked() {
        sigset_t blocked;
        sigfillset(&blocked);
        for (int signal_number : kFaultSignals)
            sigdelset(&blocked, signal_number);
        pthread_sigmask(SIG_BLOCK, &blocked, &saved_);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t saved_;
};

}  // namespace

std::thread start_helper_thread(std::function<void()> work) {
    SignalsBlocked blocked;
    return std::thread(std::move(work));
}
