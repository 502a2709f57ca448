// A pseudo-terminal of 80x25 with korvane running in it: what the
// terminal host sends for a key is read back and counted, as a terminal
// would receive it.
#include "bench/terminal_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "bench/bench_clock.h"

namespace {

constexpr int kScreenQuietMs = 300;
constexpr int kStartupLimitMs = 120000;
constexpr int kKeyLimitMs = 10000;
constexpr int kExitLimitMs = 5000;
// Seen once the first screen is painted: the key bar's last label.
constexpr char kFirstScreenMark[] = "INDEX";

[[noreturn]] void run_korvane(const std::string& korvane, const std::string& file) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    execl(korvane.c_str(), korvane.c_str(), file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

TerminalSession::TerminalSession(const std::string& korvane, const std::string& file) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) run_korvane(korvane, file);
    if (child_ < 0) return;
    read_until_quiet(kScreenQuietMs, kStartupLimitMs, kFirstScreenMark);
    ready_ = !exited_;
}

TerminalSession::~TerminalSession() {
    if (child_ > 0 && !exited_) {
        kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

size_t TerminalSession::read_until_quiet(int quiet_ms, int overall_ms, const std::string& until) {
    const auto start = std::chrono::steady_clock::now();
    bool mark_seen = until.empty();
    std::string seen;
    size_t bytes = 0;
    char chunk[65536];
    while (seconds_since(start) * 1000 < overall_ms) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, mark_seen ? quiet_ms : 100) <= 0) {
            if (mark_seen) break;
            continue;
        }
        const ssize_t got = read(master_, chunk, sizeof chunk);
        if (got <= 0) {
            exited_ = true;  // the terminal's other end has closed
            break;
        }
        bytes += static_cast<size_t>(got);
        if (!mark_seen) {
            seen.append(chunk, static_cast<size_t>(got));
            mark_seen = seen.find(until) != std::string::npos;
        }
    }
    return bytes;
}

size_t TerminalSession::press(const std::string& key_bytes) {
    if (write(master_, key_bytes.data(), key_bytes.size()) < 0) return 0;
    return read_until_quiet(kScreenQuietMs, kKeyLimitMs);
}

double TerminalSession::press_and_time_exit(const std::string& key_bytes) {
    const auto start = std::chrono::steady_clock::now();
    if (write(master_, key_bytes.data(), key_bytes.size()) < 0) return -1;
    while (seconds_since(start) * 1000 < kExitLimitMs) {
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            exited_ = true;
            return seconds_since(start);
        }
        // Drain what it sends on its way out, so that it never blocks on the terminal.
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, 1) > 0) {
            char chunk[65536];
            if (read(master_, chunk, sizeof chunk) <= 0) usleep(200);
        }
    }
    return -1;
}
