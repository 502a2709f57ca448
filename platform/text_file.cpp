// Text-mode input streams ("rt"): a buffered reader over a file descriptor.
//
// The buffer holds [pos, end) of unread bytes. When it is filled, a Ctrl-Z
// in it cuts it there and ends the file. A line is copied out in one pass
// that stops at the first CR, LF or NUL; a CR is stepped over where it
// stands and the copy goes on, so a CR LF line costs no more than an LF
// line, and the first NUL gives the text's length without a strlen.
// The file is read until read() gives nothing; its size is never asked. A
// read that fails ends the file too, and is kept for dos_ferror.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/dos_names.h"
#include "platform/file_mapping.h"
#include "platform/pc_lifecycle.h"
#include "platform/platform.h"

namespace {

constexpr size_t kDefaultBufferBytes = 64 * 1024;
constexpr char kEndOfFile = 0x1A;  // Ctrl-Z

// Where the copy of a line stops: a line break, or a NUL (which is kept,
// but marks the end of the text that strlen would see).
bool is_stop_byte(char ch) {
    return ch == '\n' || ch == '\r' || ch == '\0';
}

// The copy functions copy from `from` to `to` up to the first CR, LF or
// NUL, at most count bytes, from `done` on, and give the number copied:
// the index of that byte when there is one. They may write anywhere in
// to[0, count).

size_t copy_bytes_to_stop(const char* from, char* to, size_t count, size_t done) {
    for (; done < count && !is_stop_byte(from[done]); ++done)
        to[done] = from[done];
    return done;
}

#if defined(__x86_64__)

size_t copy_by_16_to_stop(const char* from, char* to, size_t count, size_t done) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    for (; done + 16 <= count; done += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done), bytes);
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
        const int stops = _mm_movemask_epi8(_mm_or_si128(breaks, _mm_cmpeq_epi8(bytes, nul)));
        if (stops != 0) return done + static_cast<size_t>(__builtin_ctz(stops));
    }
    return copy_bytes_to_stop(from, to, count, done);
}

// Copies 64 bytes and gives a bit for each that is a stop byte.
__attribute__((target("avx2"))) inline uint64_t copy_64_and_find_stops(const char* from, char* to) {
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i nul = _mm256_setzero_si256();
    uint64_t stops = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i bytes =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32 * half));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32 * half), bytes);
        const __m256i breaks =
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, lf), _mm256_cmpeq_epi8(bytes, cr));
        const auto found = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_or_si256(breaks, _mm256_cmpeq_epi8(bytes, nul))));
        stops |= uint64_t{found} << (32 * half);
    }
    return stops;
}

// 128 bytes a step: most lines are shorter, so most lines take one step and
// one branch whose outcome the processor can guess. A loop of 16 or 32
// bytes a step ends at a different step for every line, and pays for the
// wrong guess every time.
__attribute__((target("avx2,bmi"))) size_t copy_by_128_to_stop(const char* from, char* to,
                                                               size_t count) {
    size_t done = 0;
    for (; done + 128 <= count; done += 128) {
        const uint64_t low = copy_64_and_find_stops(from + done, to + done);
        const uint64_t high = copy_64_and_find_stops(from + done + 64, to + done + 64);
        if ((low | high) != 0) {
            return done + (low != 0 ? _tzcnt_u64(low) : 64 + _tzcnt_u64(high));
        }
    }
    return copy_by_16_to_stop(from, to, count, done);
}

size_t copy_to_stop_byte(const char* from, char* to, size_t count) {
    static const bool has_avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    return has_avx2 ? copy_by_128_to_stop(from, to, count) : copy_by_16_to_stop(from, to, count, 0);
}

#else

size_t copy_to_stop_byte(const char* from, char* to, size_t count) {
    return copy_bytes_to_stop(from, to, count, 0);
}

#endif

}  // namespace

struct DosFile {
    int fd = -1;
    std::unique_ptr<char[]> own_buffer;
    char* buffer = nullptr;
    size_t capacity = 0;
    size_t pos = 0;
    size_t end = 0;
    bool started = false;    // a read has been made: the buffer is fixed
    bool at_end = false;     // read() gave nothing or failed, or a Ctrl-Z came
    int read_error = 0;      // the errno of the read that failed
    bool may_block = false;  // a pipe, terminal or device: a read can wait for good

    // Reads the next block; false when the file has no more.
    bool refill() {
        if (!started) {
            started = true;
            if (buffer == nullptr) use_buffer(nullptr, kDefaultBufferBytes);
        }
        pos = end = 0;
        if (at_end) return false;
        if (may_block) show_screen_while_waiting();
        ssize_t got;
        do {
            got = read(fd, buffer, capacity);
        } while (got < 0 && errno == EINTR);
        if (got < 0) read_error = errno;
        busy_screen_show_if_due();
        if (got <= 0) {
            at_end = true;
            return false;
        }
        end = static_cast<size_t>(got);
        if (const void* stop = std::memchr(buffer, kEndOfFile, end)) {
            end = static_cast<size_t>(static_cast<const char*>(stop) - buffer);
            at_end = true;
        }
        return end > 0;
    }

    // A read that would wait past the time the screen is due shows it first,
    // so that the user sees what the program wrote while it waits for data.
    void show_screen_while_waiting() const {
        int due_ms = busy_screen_ms_until_due();
        if (due_ms < 0) return;
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, due_ms) == 0) busy_screen_show_if_due();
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
};

namespace {

// The descriptor, or -1; may_block tells a file whose reads can wait.
int open_readable(const char* name, bool& may_block) {
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        errno = EISDIR;
        return -1;
    }
    may_block = !S_ISREG(info.st_mode);
    return fd;
}

}  // namespace

DosFile* dos_fopen_text(const char* name) {
    bool may_block = false;
    int fd = open_readable(name, may_block);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        if (std::optional<std::string> found = resolve_case_blind(name)) {
            fd = open_readable(found->c_str(), may_block);
        }
    }
    if (fd < 0) return nullptr;
    auto* file = new DosFile;
    file->fd = fd;
    file->may_block = may_block;
    return file;
}

int dos_setvbuf(DosFile* file, char* buffer, size_t size) {
    if (file == nullptr || size == 0 || file->started) return -1;
    file->use_buffer(buffer, size);
    return 0;
}

char* dos_fgets_length(char* line, int n, DosFile* file, size_t* text_length) {
    // Without room for one character and the terminator no read can progress.
    if (n < 2) return nullptr;
    size_t room = static_cast<size_t>(n) - 1;
    size_t length = 0;
    size_t first_nul = SIZE_MAX;
    while (length < room) {
        if (file->pos == file->end && !file->refill()) break;
        const size_t span = std::min(file->end - file->pos, room - length);
        const size_t copied = copy_to_stop_byte(file->buffer + file->pos, line + length, span);
        length += copied;
        file->pos += copied;
        if (copied == span) continue;
        // The LF ends the line, a CR is dropped, a NUL is kept.
        const char stop = file->buffer[file->pos++];
        if (stop == '\r') {
            // Most often the LF comes next: take it without another copy step.
            if (file->pos == file->end || file->buffer[file->pos] != '\n') continue;
            ++file->pos;
            line[length++] = '\n';
            break;
        }
        if (stop == '\0') first_nul = std::min(first_nul, length);
        line[length++] = stop;
        if (stop == '\n') break;
    }
    if (length == 0) return nullptr;
    line[length] = '\0';
    *text_length = std::min(first_nul, length);
    return line;
}

long dos_read_block(DosFile* file, char* buffer, size_t bytes) {
    if (file->pos < file->end) {
        const size_t count = std::min(bytes, file->end - file->pos);
        std::memcpy(buffer, file->buffer + file->pos, count);
        file->pos += count;
        return static_cast<long>(count);
    }
    if (file->at_end) return 0;
    file->started = true;
    if (file->may_block) file->show_screen_while_waiting();
    ssize_t got;
    do {
        got = read(file->fd, buffer, bytes);
    } while (got < 0 && errno == EINTR);
    if (got < 0) file->read_error = errno;
    busy_screen_show_if_due();
    if (got <= 0) file->at_end = true;
    return static_cast<long>(got);
}

int dos_file_descriptor(const DosFile* file) {
    return file->fd;
}

char* dos_fgets(char* line, int n, DosFile* file) {
    size_t text_length = 0;
    return dos_fgets_length(line, n, file, &text_length);
}

int dos_ferror(DosFile* file) {
    return file->read_error;
}

void dos_fclose(DosFile* file) {
    if (file == nullptr) return;
    close(file->fd);
    delete file;
}
