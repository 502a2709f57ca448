// A pseudo-terminal of 80x25 with korvane running in it: what the
// terminal host sends for a key is read back and counted, as a terminal
// would receive it.
#include "bench/terminal_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "bench/bench_clock.h"

namespace {

// Silence that ends a read once its mark has come. The times given are taken at the mark itself,
// so this wait is not part of them.
constexpr int kScreenQuietMs = 150;
// Quiet enough to tell that what a key painted has come.
constexpr int kStillMs = 20;
constexpr int kKeyLimitMs = 20000;
constexpr int kExitLimitMs = 5000;
// Seen once the first screen is painted: the key bar's last label.
constexpr char kFirstScreenMark[] = "INDEX";

// Runs in the forked child and never comes back: either exec replaces the process or it ends with
// 127.
[[noreturn]] void run_korvane(const std::string& korvane, const std::string& file,
                              const std::vector<std::string>& environment, int stdin_fd) {
    setenv("TERM", "xterm-256color", 1);
    // Today's usual terminal, whatever the benchmark's own locale: typed
    // text reaches korvane as UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
    // These come after the defaults above, so a word such as TERM=... overrides them. putenv keeps
    // the pointer and copies nothing; the strings only have to live until exec.
    for (const std::string& word : environment)
        putenv(const_cast<char*>(word.c_str()));
    // Replaces only the standard input; output and errors still go to the pseudo-terminal.
    if (stdin_fd >= 0) dup2(stdin_fd, STDIN_FILENO);
    if (file.empty()) {
        execl(korvane.c_str(), korvane.c_str(), static_cast<char*>(nullptr));
    } else {
        execl(korvane.c_str(), korvane.c_str(), file.c_str(), static_cast<char*>(nullptr));
    }
    // Reached only when exec failed. _exit skips the exit handlers and stdio buffers inherited
    // from the benchmark, which exit would run and flush a second time here.
    _exit(127);
}

}  // namespace

TerminalSession::TerminalSession(const std::string& korvane, const std::string& file,
                                 const std::vector<std::string>& environment, int stdin_fd) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    started_ = std::chrono::steady_clock::now();
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) run_korvane(korvane, file, environment, stdin_fd);
}

TerminalSession::~TerminalSession() {
    // The test for a positive pid matters: after a failed fork child_ is -1, and kill(-1) would
    // signal every process the user may signal.
    if (child_ > 0 && !exited_) {
        kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

double TerminalSession::wait_for_first_screen() {
    return wait_for(kFirstScreenMark);
}

double TerminalSession::wait_for_first_frame() {
    return wait_for(kFirstScreenMark, 0, kStartupLimitMs);
}

double TerminalSession::wait_for(const std::string& text, int limit_ms) {
    return wait_for(text, kScreenQuietMs, limit_ms);
}

double TerminalSession::wait_for(const std::string& text, int quiet_ms, int limit_ms) {
    if (child_ < 0) return -1;
    std::chrono::steady_clock::time_point mark_at;
    read_until(text, quiet_ms, limit_ms, &mark_at);
    // A program that ended while the output was being read counts as a failure, even if its text
    // was shown.
    if (exited_ || shown_.find(text) == std::string::npos) return -1;
    return std::chrono::duration<double>(mark_at - started_).count();
}

bool TerminalSession::has_shown(const std::string& text) const {
    return shown_.find(text) != std::string::npos;
}

size_t TerminalSession::read_until(const std::string& until, int quiet_ms, int overall_ms,
                                   std::chrono::steady_clock::time_point* mark_at) {
    const auto start = std::chrono::steady_clock::now();
    // Only output read from here on can hold the mark, so a label painted earlier does not match.
    const size_t search_from = shown_.size();
    bool mark_seen = until.empty();
    size_t bytes = 0;
    char chunk[65536];
    while (seconds_since(start) * 1000 < overall_ms) {
        pollfd ready{master_, POLLIN, 0};
        // Until the mark comes, the wait is cut into 10 ms slices so that the overall limit is
        // checked again. Afterwards one silent quiet_ms ends the read; with quiet_ms 0 it takes
        // just what is already waiting.
        if (poll(&ready, 1, mark_seen ? quiet_ms : 10) <= 0) {
            if (mark_seen) break;
            continue;
        }
        const ssize_t got = read(master_, chunk, sizeof chunk);
        // On Linux, reading the master fails with EIO once the other side is closed, so an error
        // here is the usual end.
        if (got <= 0) {
            exited_ = true;  // the terminal's other end has closed
            break;
        }
        bytes += static_cast<size_t>(got);
        shown_.append(chunk, static_cast<size_t>(got));
        // Searches the collected output, not the chunk, so that a mark split between two reads is
        // found.
        if (!mark_seen && shown_.find(until, search_from) != std::string::npos) {
            mark_seen = true;
            if (mark_at) *mark_at = std::chrono::steady_clock::now();
        }
    }
    return bytes;
}

bool TerminalSession::send(const std::string& key_bytes) {
    // A partial write counts as a failure too.
    return write(master_, key_bytes.data(), key_bytes.size()) ==
           static_cast<ssize_t>(key_bytes.size());
}

size_t TerminalSession::press(const std::string& key_bytes) {
    if (write(master_, key_bytes.data(), key_bytes.size()) < 0) return 0;
    return read_until("", kScreenQuietMs, kKeyLimitMs);
}

double TerminalSession::press_and_time(const std::string& key_bytes, const std::string& mark) {
    const auto start = std::chrono::steady_clock::now();
    if (write(master_, key_bytes.data(), key_bytes.size()) < 0) return -1;
    auto mark_at = start;
    const size_t before = shown_.size();
    read_until(mark, kScreenQuietMs, kKeyLimitMs, &mark_at);
    if (shown_.find(mark, before) == std::string::npos) return -1;
    return std::chrono::duration<double>(mark_at - start).count();
}

double TerminalSession::press_and_time_reply(const std::string& key_bytes) {
    // Takes in older output first; otherwise poll would report those bytes as the reply.
    read_until("", kStillMs, kKeyLimitMs);
    const auto start = std::chrono::steady_clock::now();
    if (write(master_, key_bytes.data(), key_bytes.size()) < 0) return -1;
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, kKeyLimitMs) <= 0) return -1;
    const double seconds = seconds_since(start);
    read_until("", 0, kKeyLimitMs);
    return seconds;
}

double TerminalSession::press_and_time_exit(const std::string& key_bytes) {
    const auto start = std::chrono::steady_clock::now();
    if (write(master_, key_bytes.data(), key_bytes.size()) < 0) return -1;
    while (seconds_since(start) * 1000 < kExitLimitMs) {
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            // The process is reaped now, and its pid may be reused: this keeps the destructor from
            // signalling it.
            exited_ = true;
            return seconds_since(start);
        }
        // Drain what it sends on its way out, so that it never blocks on the terminal.
        pollfd ready{master_, POLLIN, 0};
        // Waits at most 1 ms for output, so the exit is noticed soon after it happens.
        if (poll(&ready, 1, 1) > 0) {
            char chunk[65536];
            // A closed terminal makes poll return at once; the short sleep keeps the loop from
            // spinning until the process can be reaped.
            if (read(master_, chunk, sizeof chunk) <= 0) usleep(200);
        }
    }
    return -1;
}
