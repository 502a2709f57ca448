// The read-ahead thread and what it shares with the program: a queue of
// chunks of bytes under a lock, the end and its reason, and a pipe whose
// byte wakes a thread that waits for a pipe's data, so that a stop never
// waits for a writer. A stop joins the thread: every wait of it (the poll,
// the full queue, a decompressor's output) ends at the stop, so the join is
// prompt, and nothing is posted after it. It stops taking bytes while
// 4 MiB wait, so that a fast stream cannot outrun the program.
//
// A file that starts as a compressed format does but whose header does not
// decode is text that only looks like one: it is given as it is.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/read_ahead.h"

#include "platform/pc/text_file.h"
#include "platform/system/decompressors.h"
#include "platform/system/file_mapping.h"
#include "platform/system/helper_thread.h"

namespace {

constexpr size_t kReadBytes = 1024 * 1024;
constexpr size_t kMostWaitingBytes = 4 * 1024 * 1024;
constexpr char kCutShort[] = "the compressed data ends too soon";
// A start that fails to decode within these bytes is no compressed data's
// header (the formats' headers take 10 to 18 bytes); a failure after them
// is damage.
constexpr size_t kHeaderBytes = 16;

struct SharedState {
    SharedState() {
        if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) stop_pipe[0] = stop_pipe[1] = -1;
    }
    ~SharedState() {
        close(stop_pipe[0]);
        close(stop_pipe[1]);
    }
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> chunks;
    size_t front_taken = 0;  // bytes of the front chunk already taken
    size_t waiting = 0;
    bool ended = false;
    bool out_of_memory = false;
    bool stopping = false;
    std::string error;
    int stop_pipe[2];
};

// The reading side: what the thread runs.
class Reader {
  public:
    Reader(SharedState& state, DosFile* file, bool decompress)
        : state_(state), file_(file), fd_(dos_file_descriptor(file)), decompress_(decompress) {}

    void run() {
        std::string why;
        bool out_of_memory = false;
        try {
            why = read_all();
        } catch (const std::bad_alloc&) {
            out_of_memory = true;
        }
        decompressor_.reset();
        dos_fclose(file_);
        {
            std::lock_guard<std::mutex> held(state_.lock);
            state_.ended = true;
            state_.out_of_memory = out_of_memory;
            state_.error = std::move(why);
            if (!state_.stopping) host_event_post(HostEvent::input);
        }
        state_.changed.notify_all();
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
                if (!take_start(start)) return error_;
            } else if (!at_end && !take(raw.data(), static_cast<size_t>(got))) {
                return error_;
            }
            if (at_end) return finish();
        }
    }

    // The first bytes, through the decompressor their magic names; as text
    // when they do not decode.
    bool take_start(const std::string& start) {
        decided_ = true;
        const auto* first = reinterpret_cast<const unsigned char*>(start.data());
        decompressor_ = make_decompressor(compression_of(first, start.size()));
        const size_t header = std::min(start.size(), kHeaderBytes);
        if (decompressor_ && !take(start.data(), header) && !given_any_ && !stopped()) {
            decompressor_.reset();
            error_.clear();
            return give(start.data(), start.size());
        }
        if (!decompressor_) return give(start.data(), start.size());
        return error_.empty() && take(start.data() + header, start.size() - header);
    }

    bool take(const char* bytes, size_t count) {
        if (!decompressor_) return give(bytes, count);
        const bool fed = decompressor_->feed(
            bytes, count, [this](const char* out, size_t size) { return give(out, size); });
        if (!fed) error_ = decompressor_->error();
        return fed && !stopped();
    }

    std::string finish() {
        if (!decompressor_) return "";
        const bool whole =
            decompressor_->finish([this](const char* out, size_t size) { return give(out, size); });
        return whole ? "" : kCutShort;
    }

    // What read gives, -1 for a failure, -2 for a stop.
    ssize_t read_some(char* buffer, size_t size) {
        pollfd watched[2] = {{fd_, POLLIN, 0}, {state_.stop_pipe[0], POLLIN, 0}};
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
        std::unique_lock<std::mutex> held(state_.lock);
        state_.changed.wait(held,
                            [&] { return state_.stopping || state_.waiting < kMostWaitingBytes; });
        if (state_.stopping) return false;
        const bool first_waiting = state_.waiting == 0;
        if (!state_.chunks.empty() && state_.chunks.back().size() < kReadBytes) {
            state_.chunks.back().append(bytes, count);
        } else {
            state_.chunks.emplace_back(bytes, count);
        }
        state_.waiting += count;
        given_any_ = true;
        // Posted before the bytes can be taken, so that whoever takes them
        // finds the event too.
        if (first_waiting) host_event_post(HostEvent::input);
        held.unlock();
        state_.changed.notify_all();
        return true;
    }

    bool stopped() {
        std::lock_guard<std::mutex> held(state_.lock);
        return state_.stopping;
    }

    SharedState& state_;
    DosFile* file_;
    int fd_;
    bool decompress_;
    bool decided_ = false;
    bool given_any_ = false;
    std::unique_ptr<Decompressor> decompressor_;
    std::string error_;
};

}  // namespace

struct ReadAheadStream {
    SharedState state;
    std::thread thread;
};

namespace {

// The readers whose threads run, for the stop at exit.
std::vector<ReadAheadStream*> live_readers;

}  // namespace

ReadAheadStream* start_read_ahead(DosFile* file, bool decompress) {
    // What a long stream is copied into can take long to give back at exit.
    keep_address_space_at_exit();
    auto reader = std::make_unique<ReadAheadStream>();
    try {
        live_readers.reserve(live_readers.size() + 1);
        reader->thread = start_helper_thread(
            [&state = reader->state, file, decompress] { Reader(state, file, decompress).run(); });
    } catch (const std::system_error&) {
        return nullptr;
    }
    live_readers.push_back(reader.get());
    return reader.release();
}

ReadAheadBytes take_read_ahead(ReadAheadStream* reader, char* buffer, size_t bytes, int wait_ms) {
    SharedState& state = reader->state;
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
    const bool out_of_memory = ended && state.out_of_memory;
    held.unlock();
    state.changed.notify_all();
    return {count, ended, error, out_of_memory};
}

bool read_ahead_has_news(ReadAheadStream* reader) {
    std::lock_guard<std::mutex> held(reader->state.lock);
    return reader->state.waiting > 0 || reader->state.ended;
}

namespace {

void halt(ReadAheadStream& reader) {
    SharedState& state = reader.state;
    {
        std::lock_guard<std::mutex> held(state.lock);
        state.stopping = true;
    }
    state.changed.notify_all();
    const char byte = 0;
    [[maybe_unused]] ssize_t written = write(state.stop_pipe[1], &byte, 1);
    if (reader.thread.joinable()) reader.thread.join();
}

}  // namespace

void stop_read_ahead(ReadAheadStream* reader) {
    if (!reader) return;
    halt(*reader);
    std::erase(live_readers, reader);
    delete reader;
}

void read_aheads_stop() {
    for (ReadAheadStream* reader : live_readers)
        halt(*reader);
}

bool file_is_compressed(DosFile* file) {
    const int fd = dos_file_descriptor(file);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    unsigned char first[kCompressionMagicBytes];
    const ssize_t got = pread(fd, first, sizeof first, 0);
    return got > 0 && compression_of(first, static_cast<size_t>(got)) != Compression::none;
}
