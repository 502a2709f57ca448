// Text-mode input streams ("rt"): a buffered reader over a file descriptor.
//
// The buffer holds [pos, end) of unread bytes. When it is filled, a Ctrl-Z
// in it cuts it there and ends the file; next_cr is the first CR at or after
// pos (end when none), so a line without a CR is one memchr and one memcpy.
// The file is read until read() gives nothing; its size is never asked.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/dos_names.h"
#include "platform/platform.h"

namespace {

constexpr size_t kDefaultBufferBytes = 64 * 1024;
constexpr char kEndOfFile = 0x1A;  // Ctrl-Z

}  // namespace

struct DosFile {
    int fd = -1;
    std::unique_ptr<char[]> own_buffer;
    char* buffer = nullptr;
    size_t capacity = 0;
    size_t pos = 0;
    size_t end = 0;
    size_t next_cr = 0;
    bool started = false;  // a read has been made: the buffer is fixed
    bool at_end = false;   // read() gave nothing, or a Ctrl-Z came

    size_t find_cr(size_t from) const {
        const void* cr = std::memchr(buffer + from, '\r', end - from);
        return cr ? static_cast<size_t>(static_cast<const char*>(cr) - buffer) : end;
    }

    // Reads the next block; false when the file has no more.
    bool refill() {
        if (!started) {
            started = true;
            if (buffer == nullptr) use_buffer(nullptr, kDefaultBufferBytes);
        }
        pos = end = 0;
        if (at_end) return false;
        ssize_t got;
        do {
            got = read(fd, buffer, capacity);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            at_end = true;
            return false;
        }
        end = static_cast<size_t>(got);
        if (const void* stop = std::memchr(buffer, kEndOfFile, end)) {
            end = static_cast<size_t>(static_cast<const char*>(stop) - buffer);
            at_end = true;
        }
        next_cr = find_cr(0);
        return end > 0;
    }

    void use_buffer(char* caller_buffer, size_t size) {
        if (caller_buffer == nullptr) {
            own_buffer = std::make_unique<char[]>(size);
            caller_buffer = own_buffer.get();
        } else {
            own_buffer.reset();
        }
        buffer = caller_buffer;
        capacity = size;
    }

    // Copies span bytes from pos to out, leaving out every CR; the count copied.
    size_t take(char* out, size_t span) {
        size_t stop = pos + span;
        size_t copied = 0;
        while (pos < stop) {
            size_t run_end = std::min(next_cr, stop);
            std::memcpy(out + copied, buffer + pos, run_end - pos);
            copied += run_end - pos;
            pos = run_end;
            if (pos < stop) next_cr = find_cr(++pos);  // stepped over a CR
        }
        return copied;
    }
};

namespace {

int open_readable(const char* name) {
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

}  // namespace

DosFile* dos_fopen_text(const char* name) {
    int fd = open_readable(name);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        if (std::optional<std::string> found = resolve_case_blind(name)) {
            fd = open_readable(found->c_str());
        }
    }
    if (fd < 0) return nullptr;
    auto* file = new DosFile;
    file->fd = fd;
    return file;
}

int dos_setvbuf(DosFile* file, char* buffer, size_t size) {
    if (file == nullptr || size == 0 || file->started) return -1;
    file->use_buffer(buffer, size);
    return 0;
}

char* dos_fgets(char* line, int n, DosFile* file) {
    // Without room for one character and the terminator no read can progress.
    if (n < 2) return nullptr;
    size_t room = static_cast<size_t>(n) - 1;
    size_t length = 0;
    while (length < room) {
        if (file->pos == file->end && !file->refill()) break;
        const char* start = file->buffer + file->pos;
        size_t span = std::min(file->end - file->pos, room - length);
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', span));
        if (lf) span = static_cast<size_t>(lf - start) + 1;
        length += file->take(line + length, span);
        if (lf) break;
    }
    if (length == 0) return nullptr;
    line[length] = '\0';
    return line;
}

void dos_fclose(DosFile* file) {
    if (file == nullptr) return;
    close(file->fd);
    delete file;
}
