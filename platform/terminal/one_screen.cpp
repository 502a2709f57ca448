// A pipe's bytes are looked at with tee(2), which copies what waits in one
// pipe into another without taking it; a closed writer shows as POLLHUP,
// and FIONREAD then counts all there will be.
#include "platform/terminal/one_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/decompressors.h"
#include "platform/terminal/document_copy.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_text.h"

namespace {

// Far more than the cells of the largest screen take, colours and all.
constexpr size_t kMostBytes = 1 << 20;
constexpr int kPipeWaitMs = 100;

bool read_all(int fd, std::string& bytes) {
    char block[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(block, static_cast<size_t>(got));
        if (bytes.size() > kMostBytes) return false;
    }
}

bool writer_closed_within(int fd, int wait_ms) {
    // POLLHUP is reported whatever the events asked for.
    pollfd watched{fd, 0, 0};
    int ready;
    do {
        ready = poll(&watched, 1, wait_ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & POLLHUP) != 0;
}

// What waits in the pipe, left there.
std::optional<std::string> look_into_pipe(int fd, int wait_ms) {
    int waiting = 0;
    if (!writer_closed_within(fd, wait_ms) || ioctl(fd, FIONREAD, &waiting) != 0 ||
        static_cast<size_t>(waiting) > kMostBytes)
        return std::nullopt;
    int copy[2];
    if (pipe2(copy, O_CLOEXEC) != 0) return std::nullopt;
    if (waiting > fcntl(copy[1], F_GETPIPE_SZ)) fcntl(copy[1], F_SETPIPE_SZ, waiting);
    const ssize_t copied =
        waiting == 0 ? 0 : tee(fd, copy[1], static_cast<size_t>(waiting), SPLICE_F_NONBLOCK);
    close(copy[1]);
    std::string bytes;
    const bool whole = copied == waiting && read_all(copy[0], bytes);
    close(copy[0]);
    if (!whole) return std::nullopt;
    return bytes;
}

std::optional<std::string> document_bytes(int fd, int wait_ms) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::nullopt;
    if (S_ISFIFO(info.st_mode)) return look_into_pipe(fd, wait_ms);
    std::string bytes;
    if (!S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > kMostBytes ||
        !read_all(fd, bytes))
        return std::nullopt;
    return bytes;
}

// A pipe of another name than standard input is not opened: its writer
// could lose its reader between this look and the viewer's.
bool may_look_into(const std::string& name) {
    const std::optional<std::string> path = document_path(name);
    struct stat info {};
    struct stat input {};
    if (!path || stat(path->c_str(), &info) != 0) return false;
    return !S_ISFIFO(info.st_mode) || (fstat(STDIN_FILENO, &input) == 0 &&
                                       input.st_dev == info.st_dev && input.st_ino == info.st_ino);
}

// What the document shows as on a terminal, where it can be told.
std::optional<std::string> terminal_text_of(const std::string& name, bool utf8, int wait_ms) {
    if (!may_look_into(name)) return std::nullopt;
    const int fd = open_document(name);
    if (fd < 0) return std::nullopt;
    const std::optional<std::string> bytes = document_bytes(fd, wait_ms);
    close(fd);
    if (!bytes) return std::nullopt;
    const auto* first = reinterpret_cast<const unsigned char*>(bytes->data());
    if (compression_of(first, bytes->size()) != Compression::none) return std::nullopt;
    std::string text;
    TerminalTextFilter(utf8).feed(*bytes, text);
    return text;
}

}  // namespace

std::optional<std::string> text_on_one_screen(const std::vector<std::string>& names, int rows,
                                              int cols, bool utf8, int wait_ms) {
    std::string text;
    for (const std::string& name : names) {
        const std::optional<std::string> shown = terminal_text_of(name, utf8, wait_ms);
        if (!shown) return std::nullopt;
        text += *shown;
        if (rows_on_terminal(text, cols, utf8) > rows - 1) return std::nullopt;
    }
    return text;
}

std::optional<std::string> text_on_this_screen(const std::vector<std::string>& names) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return std::nullopt;
    return text_on_one_screen(names, size.ws_row, size.ws_col, locale_is_utf8(), kPipeWaitMs);
}
