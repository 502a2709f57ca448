// The read-ahead thread and what it shares with the program: a queue of
// chunks of bytes under a lock, the end and its reason, and a pipe whose
// byte wakes a thread that waits for a pipe's data, so that a stop never
// waits for a writer. The thread is detached and holds the shared state
// with the program: whichever lets go last frees it. It stops taking bytes
// while 64 MiB wait, so that a fast stream cannot outrun the program.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/text_file.h"
#include "platform/system/decompressors.h"
#include "platform/system/read_ahead.h"

namespace {

constexpr size_t kReadBytes = 1024 * 1024;
constexpr size_t kMostWaitingBytes = 64 * 1024 * 1024;
constexpr char kCutShort[] = "the compressed data ends too soon";

struct SharedState {
    SharedState() {
        if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) stop_pipe[0] = stop_pipe[1] = -1;
    }
    ~SharedState() {
        close(stop_pipe[0]);
        close(stop_pipe[1]);
    }

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> chunks;
    size_t front_taken = 0;  // bytes of the front chunk already taken
    size_t waiting = 0;
    bool ended = false;
    bool stopping = false;
    std::string error;
    int stop_pipe[2];
};

// The reading side: what the thread runs.
class Reader {
  public:
    Reader(std::shared_ptr<SharedState> state, DosFile* file, bool decompress)
        : state_(std::move(state)),
          file_(file),
          fd_(dos_file_descriptor(file)),
          decompress_(decompress) {}

    void run() {
        std::string why = read_all();
        dos_fclose(file_);
        {
            std::lock_guard<std::mutex> held(state_->lock);
            state_->ended = true;
            state_->error = std::move(why);
            host_event_post(HostEvent::input);
        }
        state_->changed.notify_all();
    }

  private:
    // Reads to the end; why it failed, or nothing.
    std::string read_all() {
        std::vector<char> raw(kReadBytes);
        std::string start;  // the first bytes, until they tell the format
        for (;;) {
            const ssize_t got = read_some(raw.data(), raw.size());
            if (got < 0) return got == -2 ? "" : std::strerror(errno);
            const bool at_end = got == 0;
            if (decompress_ && !decided_) {
                start.append(raw.data(), static_cast<size_t>(got));
                // A text's first line shows as soon as it cannot be a
                // compressed file's start, however short it is.
                if (!at_end &&
                    compression_undecided(reinterpret_cast<const unsigned char*>(start.data()),
                                          start.size()))
                    continue;
                decide(start);
                if (!take(start.data(), start.size())) return error_;
            } else if (!at_end && !take(raw.data(), static_cast<size_t>(got))) {
                return error_;
            }
            if (at_end) return finish();
        }
    }

    void decide(const std::string& start) {
        decided_ = true;
        const auto* first = reinterpret_cast<const unsigned char*>(start.data());
        decompressor_ = make_decompressor(compression_of(first, start.size()));
    }

    bool take(const char* bytes, size_t count) {
        if (!decompressor_) return give(bytes, count);
        const bool fed = decompressor_->feed(
            bytes, count, [this](const char* out, size_t size) { give(out, size); });
        if (!fed) error_ = decompressor_->error();
        return fed && !stopped();
    }

    std::string finish() {
        if (!decompressor_) return "";
        const bool whole =
            decompressor_->finish([this](const char* out, size_t size) { give(out, size); });
        return whole ? "" : kCutShort;
    }

    // What read gives, -1 for a failure, -2 for a stop.
    ssize_t read_some(char* buffer, size_t size) {
        pollfd watched[2] = {{fd_, POLLIN, 0}, {state_->stop_pipe[0], POLLIN, 0}};
        while (true) {
            if (stopped()) return -2;
            if (poll(watched, 2, -1) < 0 && errno != EINTR) return -1;
            if (stopped()) return -2;
            if (watched[0].revents == 0) continue;
            const ssize_t got = read(fd_, buffer, size);
            if (got >= 0 || errno != EINTR) return got;
        }
    }

    // Queues bytes for the program, waiting while too many wait; false
    // when the reading was stopped.
    bool give(const char* bytes, size_t count) {
        if (count == 0) return !stopped();
        std::unique_lock<std::mutex> held(state_->lock);
        state_->changed.wait(
            held, [&] { return state_->stopping || state_->waiting < kMostWaitingBytes; });
        if (state_->stopping) return false;
        const bool first_waiting = state_->waiting == 0;
        if (!state_->chunks.empty() && state_->chunks.back().size() < kReadBytes) {
            state_->chunks.back().append(bytes, count);
        } else {
            state_->chunks.emplace_back(bytes, count);
        }
        state_->waiting += count;
        // Posted before the bytes can be taken, so that whoever takes them
        // finds the event too.
        if (first_waiting) host_event_post(HostEvent::input);
        held.unlock();
        state_->changed.notify_all();
        return true;
    }

    bool stopped() {
        std::lock_guard<std::mutex> held(state_->lock);
        return state_->stopping;
    }

    std::shared_ptr<SharedState> state_;
    DosFile* file_;
    int fd_;
    bool decompress_;
    bool decided_ = false;
    std::unique_ptr<Decompressor> decompressor_;
    std::string error_;
};

}  // namespace

struct ReadAheadStream {
    std::shared_ptr<SharedState> state;
};

ReadAheadStream* start_read_ahead(DosFile* file, bool decompress) {
    auto state = std::make_shared<SharedState>();
    try {
        std::thread([reader = Reader(state, file, decompress)]() mutable {
            reader.run();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return new ReadAheadStream{std::move(state)};
}

ReadAheadBytes take_read_ahead(ReadAheadStream* reader, char* buffer, size_t bytes, int wait_ms) {
    SharedState& state = *reader->state;
    std::unique_lock<std::mutex> held(state.lock);
    if (state.waiting == 0 && !state.ended && wait_ms != 0) {
        state.changed.wait_for(held, std::chrono::milliseconds(wait_ms),
                               [&] { return state.waiting > 0 || state.ended; });
    }
    size_t count = 0;
    while (count < bytes && !state.chunks.empty()) {
        const std::string& front = state.chunks.front();
        const size_t taken = std::min(bytes - count, front.size() - state.front_taken);
        std::memcpy(buffer + count, front.data() + state.front_taken, taken);
        count += taken;
        state.front_taken += taken;
        if (state.front_taken == front.size()) {
            state.chunks.pop_front();
            state.front_taken = 0;
        }
    }
    state.waiting -= count;
    // Its posts are made under the lock: none can come between.
    if (state.waiting == 0) host_event_withdraw(HostEvent::input);
    const bool ended = state.ended && state.waiting == 0;
    const char* error = ended && !state.error.empty() ? state.error.c_str() : nullptr;
    held.unlock();
    state.changed.notify_all();
    return {count, ended, error};
}

void stop_read_ahead(ReadAheadStream* reader) {
    if (!reader) return;
    {
        std::lock_guard<std::mutex> held(reader->state->lock);
        reader->state->stopping = true;
    }
    reader->state->changed.notify_all();
    const char byte = 0;
    [[maybe_unused]] ssize_t written = write(reader->state->stop_pipe[1], &byte, 1);
    delete reader;
}

bool file_is_compressed(DosFile* file) {
    const int fd = dos_file_descriptor(file);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    unsigned char first[kCompressionMagicBytes];
    const ssize_t got = pread(fd, first, sizeof first, 0);
    return got > 0 && compression_of(first, static_cast<size_t>(got)) != Compression::none;
}
