// Signal handlers of the terminal host. Everything that a handler touches is
// a plain static: flags of sig_atomic_t, a pipe, a fixed reset buffer.
#include "platform/terminal/host_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

namespace {

// Turns signals into flags and a byte in a pipe, so that a loop polling wake_fd can act on them
// outside the handlers. Once woken, drain the pipe before reading the flags: in the other order, a
// signal landing between the two steps would set its flag but lose its wake-up. Ending signals go
// this way only while ending_deferred is set; otherwise they restore the terminal from the statics
// that install and set_reset_sequence filled, as fatal ones do.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr int kRequestSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t first_ending_signal = 0;
volatile sig_atomic_t requests[3] = {0, 0, 0};

int reset_fd = -1;
termios reset_modes{};
char reset_bytes[512];
volatile sig_atomic_t reset_length = 0;
volatile sig_atomic_t terminal_held = 0;
volatile sig_atomic_t ending_deferred = 0;

// Keeps errno, which the interrupted code may be about to read. A full pipe drops the byte, but
// those already in it still wake the poll.
void write_wake_byte() {
    int saved = errno;
    char byte = 0;
    [[maybe_unused]] ssize_t written = write(wake_pipe[1], &byte, 1);
    errno = saved;
}

// The terminal as the user had it, by async-signal-safe calls only.
void restore_terminal_now() {
    if (terminal_held != 0) {
        [[maybe_unused]] ssize_t written =
            write(reset_fd, reset_bytes, static_cast<size_t>(reset_length));
    }
    tcsetattr(reset_fd, TCSANOW, &reset_modes);
}

void on_ending_signal(int signal_number) {
    if (ending_deferred == 0) {
        restore_terminal_now();
        // _exit skips atexit handlers and destructors, which must not run inside a signal handler.
        // SIGTERM (15) gives status 143.
        _exit(128 + signal_number);
    }
    if (first_ending_signal == 0) first_ending_signal = signal_number;
    write_wake_byte();
}

void on_request_signal(int signal_number) {
    HostRequest request = signal_number == SIGTSTP   ? HostRequest::stop
                          : signal_number == SIGCONT ? HostRequest::resume
                                                     : HostRequest::resize;
    requests[static_cast<int>(request)] = 1;
    write_wake_byte();
}

void on_fatal_signal(int signal_number) {
    restore_terminal_now();
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void handle(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

namespace host_signals {

void install(int tty_fd, const termios& modes) {
    reset_fd = tty_fd;
    reset_modes = modes;
    // A second call keeps the existing pipe. If none can be made, both ends stay -1, a descriptor
    // that poll ignores.
    if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wake_pipe[0] = wake_pipe[1] = -1;
    }
    for (int signal_number : kEndingSignals)
        handle(signal_number, on_ending_signal, SA_RESTART);
    for (int signal_number : kRequestSignals)
        handle(signal_number, on_request_signal, SA_RESTART);
    // SA_NODEFER leaves the signal unblocked, so the raise in on_fatal_signal takes effect inside
    // the handler.
    for (int signal_number : kFatalSignals)
        handle(signal_number, on_fatal_signal, SA_NODEFER);
    signal(SIGPIPE, SIG_IGN);
}

void set_reset_sequence(std::string_view bytes) {
    // Zero first, so that a handler interrupting the copy does not send a mix of old and new
    // bytes. Input past 512 bytes is cut off.
    reset_length = 0;
    size_t length = std::min(bytes.size(), sizeof reset_bytes);
    std::memcpy(reset_bytes, bytes.data(), length);
    reset_length = static_cast<sig_atomic_t>(length);
}

void set_terminal_held(bool held) {
    terminal_held = held ? 1 : 0;
}

void set_ending_deferred(bool deferred) {
    ending_deferred = deferred ? 1 : 0;
}

int wake_fd() {
    return wake_pipe[0];
}

void drain_wake_fd() {
    char bytes[64];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void wake() {
    write_wake_byte();
}

int ending_signal() {
    return first_ending_signal;
}

// Signals of one kind that arrive before a take merge into one request.
bool take(HostRequest request) {
    int index = static_cast<int>(request);
    if (requests[index] == 0) return false;
    requests[index] = 0;
    return true;
}

void stop_process() {
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    // The process halts here until SIGCONT, whose own handler also leaves a resume request to
    // take.
    raise(SIGTSTP);
    handle(SIGTSTP, on_request_signal, SA_RESTART);
}

void reset_for_child() {
    auto to_default = [](std::span<const int> signal_numbers) {
        for (int signal_number : signal_numbers)
            signal(signal_number, SIG_DFL);
    };
    to_default(kEndingSignals);
    to_default(kRequestSignals);
    to_default(kFatalSignals);
    // An exec resets caught signals by itself, but ignored ones and the signal mask pass to the
    // new program, so both are undone here.
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace host_signals
