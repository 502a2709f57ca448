// The printer stream (stdprn): every byte goes to the host and to the
// printer that KORVANE_PRINTER names, untranslated.
//
// KORVANE_PRINTER is a file path (bytes appended) or "|command" (bytes piped
// to /bin/sh -c command, whose output goes to /dev/null so that it never
// draws over the screen). Unset, it is "|lpr" when lpr is on PATH; empty, or
// unset without lpr, there is no printer and the bytes go nowhere.
//
// One print command is one job: the destination opens at the job's first
// byte and closes when the program next waits for a key, runs a program, or
// exits; a print command is then waited for. A write error drops the rest of
// the job without a word.
//
// A printer may stop taking bytes (a command that stops reading, a FIFO
// whose reader stopped, a printer out of paper) or a command may never end;
// the viewer must not hang on either. Every destination is written without
// blocking, and one that takes nothing for the stall limit loses the rest of
// the job. A print command runs in a process group of its own; once its
// pipe is closed the viewer waits for it up to the finish limit. One that
// took its whole job is then left to end in its own time, reaped once it
// has (a slow lpr on a busy machine still prints); one whose job was lost is
// sent SIGTERM, and SIGKILL after a short grace.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "platform/pc/pc_lifecycle.h"

struct DosStream {};

namespace {

constexpr size_t kFlushBytes = 4096;
constexpr int kKillGraceMs = 500;
constexpr int kExitPollMs = 10;

PrinterLimits limits;

DosStream printer_stream;

struct Destination {
    enum class Kind { nowhere, file, command } kind = Kind::nowhere;
    std::string target;
};

struct PrintJob {
    // idle: no job yet; nowhere: no printer, bytes taken and lost; failed:
    // the destination would not open or write, the rest of the job is lost.
    enum class State { idle, sending, nowhere, failed } state = State::idle;
    int fd = -1;
    pid_t command = -1;
    std::string pending;
    // A printer that is a terminal gets no byte that the terminal would take
    // as a command (a document's ESC c would reset it under the viewer).
    bool to_terminal = false;
    int utf8_continuations = 0;  // still to come of the character begun
    bool held_c2 = false;
};

PrintJob job;

// Print commands that took their whole job and ran on past the finish limit.
std::vector<pid_t> finishing_commands;

bool executable_on_path(std::string_view name, std::string_view path) {
    while (true) {
        size_t colon = path.find(':');
        std::string dir(path.substr(0, colon));
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) return false;
        path.remove_prefix(colon + 1);
    }
}

Destination printer_destination() {
    std::string_view setting;
    if (const char* value = dos_getenv("KORVANE_PRINTER")) {
        setting = value;
    } else if (const char* path = dos_getenv("PATH"); path && executable_on_path("lpr", path)) {
        setting = "|lpr";
    }
    if (setting.empty()) return {};
    if (setting.front() == '|') return {Destination::Kind::command, std::string(setting.substr(1))};
    return {Destination::Kind::file, std::string(setting)};
}

std::vector<std::string> environment_entries() {
    std::vector<std::string> entries;
    for (const auto& [name, value] : pc().environment)
        entries.push_back(name + "=" + value);
    return entries;
}

// Starts /bin/sh -c command reading from a pipe; the pipe's write end, or -1.
int start_print_command(const std::string& command, pid_t& child) {
    // The pipe's reader may go away at any time; its writer must not die of it.
    signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    // Its own process group, so that the whole command can be ended.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<std::string> entries = environment_entries();
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    int failed = posix_spawn(&child, "/bin/sh", &actions, &attributes, const_cast<char**>(argv),
                             envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    if (failed == 0) {
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        return ends[1];
    }
    close(ends[1]);
    child = -1;
    return -1;
}

// Appends to a file, or writes to a device. A FIFO that nobody reads fails
// to open rather than wait, and a device that waits for a line or paper
// does not hold the open (nor becomes the controlling terminal); writes
// are paced by the stall limit.
int open_printer_file(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                0666);
}

void start_job() {
    Destination destination = printer_destination();
    switch (destination.kind) {
        case Destination::Kind::nowhere:
            job.state = PrintJob::State::nowhere;
            return;
        case Destination::Kind::file:
            job.fd = open_printer_file(destination.target);
            break;
        case Destination::Kind::command:
            job.fd = start_print_command(destination.target, job.command);
            break;
    }
    job.state = job.fd < 0 ? PrintJob::State::failed : PrintJob::State::sending;
    job.to_terminal = job.fd >= 0 && isatty(job.fd) != 0;
}

// A C0 control but TAB, LF, CR and FF, DEL, or a raw C1 control.
bool terminal_acts_on(uint8_t byte) {
    if (byte >= 0x80) return byte < 0xA0;
    return byte >= 0x20 ? byte == 0x7F
                        : byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f';
}

// The byte for a terminal printer, without what the terminal would act on;
// a C2 is held back until the next byte tells whether the two are a C1
// control in UTF-8 (C2 80 to C2 9F).
void take_for_terminal(uint8_t byte) {
    const bool held_c2 = job.held_c2;
    job.held_c2 = false;
    const bool continuation = (byte & 0xC0) == 0x80;
    if (job.utf8_continuations > 0 && continuation) {
        --job.utf8_continuations;
        if (held_c2 && byte <= 0x9F) return;
        if (held_c2) job.pending.push_back('\xC2');
        job.pending.push_back(static_cast<char>(byte));
        return;
    }
    if (held_c2) job.pending.push_back('\xC2');
    job.utf8_continuations = byte >= 0xC2 && byte <= 0xF4 ? 1 + (byte >= 0xE0) + (byte >= 0xF0) : 0;
    if (byte == 0xC2) {
        job.held_c2 = true;
    } else if (!terminal_acts_on(byte)) {
        job.pending.push_back(static_cast<char>(byte));
    }
}

// Waits until the destination takes more; false when it took nothing for
// the stall limit.
bool wait_until_writable(int fd) {
    pollfd watched{fd, POLLOUT, 0};
    int ready;
    do {
        ready = poll(&watched, 1, limits.stall_ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void flush_job() {
    std::string_view bytes = job.pending;
    while (job.state == PrintJob::State::sending && !bytes.empty()) {
        ssize_t written = write(job.fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN && wait_until_writable(job.fd)) continue;
        if (written <= 0) {
            job.state = PrintJob::State::failed;
            break;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    job.pending.clear();
}

bool reaped_now(pid_t command) {
    pid_t done = waitpid(command, nullptr, WNOHANG);
    return done == command || (done < 0 && errno != EINTR);
}

// True once the command has ended (and is reaped), false when it still runs
// after limit_ms.
bool reaped_within(pid_t command, int limit_ms) {
    for (int waited_ms = 0;; waited_ms += kExitPollMs) {
        if (reaped_now(command)) return true;
        if (waited_ms >= limit_ms) return false;
        poll(nullptr, 0, kExitPollMs);
    }
}

void finish_print_command(pid_t command, bool job_taken) {
    if (reaped_within(command, limits.finish_ms)) return;
    if (job_taken) {
        finishing_commands.push_back(command);
        return;
    }
    kill(-command, SIGTERM);
    if (reaped_within(command, kKillGraceMs)) return;
    kill(-command, SIGKILL);
    while (waitpid(command, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void printer_set_limits(const PrinterLimits& new_limits) {
    limits = new_limits;
}

void printer_end_job() {
    std::erase_if(finishing_commands, reaped_now);
    if (job.state == PrintJob::State::idle) return;
    flush_job();
    if (job.fd >= 0) close(job.fd);
    if (job.command > 0) finish_print_command(job.command, job.state == PrintJob::State::sending);
    job = PrintJob{};
}

DosStream* dos_stdprn() {
    return &printer_stream;
}

int dos_fputc(int ch, DosStream* stream) {
    if (stream != &printer_stream) return -1;
    auto byte = static_cast<uint8_t>(ch);
    host().printer_written(byte);
    if (job.state == PrintJob::State::idle) start_job();
    if (job.state == PrintJob::State::sending) {
        if (job.to_terminal) {
            take_for_terminal(byte);
        } else {
            job.pending.push_back(static_cast<char>(byte));
        }
        if (job.pending.size() >= kFlushBytes) flush_job();
    }
    return job.state == PrintJob::State::failed ? -1 : byte;
}
