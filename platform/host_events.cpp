// Host events: a word of flags, one bit an event, and a pipe that a post
// writes a byte into, so that a host's key wait (a poll) wakes up; the
// timer is a time at which the timer event is due. Posting is safe from
// any thread; everything else runs on the program's thread. A host looks
// for a waiting event before each wait, so an event whose byte was drained
// with another's is never lost.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>

#include "platform/host.h"
#include "platform/pc_lifecycle.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<uint32_t> waiting_events{0};
int wake_pipe[2] = {-1, -1};
std::optional<Clock::time_point> timer_due;

uint32_t bit_of(HostEvent event) {
    return uint32_t{1} << static_cast<int>(event);
}

void open_wake_pipe() {
    if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wake_pipe[0] = wake_pipe[1] = -1;
}

void drain_wake_pipe() {
    char bytes[64];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void post_host_event(HostEvent event) {
    waiting_events.fetch_or(bit_of(event));
    // A full pipe wakes the wait as well as one more byte would.
    const char byte = 0;
    if (wake_pipe[1] >= 0) [[maybe_unused]]
        ssize_t written = write(wake_pipe[1], &byte, 1);
}

void withdraw_host_event(HostEvent event) {
    waiting_events.fetch_and(~bit_of(event));
}

void set_host_timer(int delay_ms) {
    if (delay_ms < 0) {
        timer_due.reset();
    } else {
        timer_due = Clock::now() + std::chrono::milliseconds(delay_ms);
    }
}

void host_events_reset() {
    open_wake_pipe();
    waiting_events.store(0);
    drain_wake_pipe();
    timer_due.reset();
}

int host_events_fd() {
    open_wake_pipe();
    return wake_pipe[0];
}

int host_timer_ms() {
    if (!timer_due) return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*timer_due - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::optional<BiosKey> take_host_event() {
    if (host_timer_ms() == 0) {
        timer_due.reset();
        waiting_events.fetch_or(bit_of(HostEvent::timer));
    }
    // Drained first: a post from now on leaves its byte, and its bit.
    drain_wake_pipe();
    const uint32_t events = waiting_events.load();
    if (events == 0) return std::nullopt;
    const int lowest = __builtin_ctz(events);
    waiting_events.fetch_and(~(uint32_t{1} << lowest));
    return BiosKey{static_cast<uint8_t>(kHostEventScan + lowest), 0};
}
