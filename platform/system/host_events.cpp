// The pending host events: one bit a kind, so that posting is safe from any
// thread and an event posted twice before it is taken is taken once; and
// the time at which the timer event falls due.
#include "platform/system/host_events.h"

#include <atomic>
#include <bit>
#include <chrono>

#include "platform/pc/host.h"

namespace {

static_assert(static_cast<int>(HostEvent::count) <= 32, "one bit a kind");

std::atomic<uint32_t> pending{0};
std::optional<std::chrono::steady_clock::time_point> timer_due;

constexpr uint32_t bit_of(HostEvent event) {
    return uint32_t{1} << static_cast<int>(event);
}

// The first pending event among `kinds`.
std::optional<HostEvent> take_among(uint32_t kinds) {
    uint32_t events = pending.load();
    while ((events & kinds) != 0) {
        const auto first = static_cast<HostEvent>(std::countr_zero(events & kinds));
        if (pending.compare_exchange_weak(events, events & ~bit_of(first))) return first;
    }
    return std::nullopt;
}

}  // namespace

void host_event_post(HostEvent event) {
    pending.fetch_or(bit_of(event));
    if (host_installed()) host().wake();
}

std::optional<HostEvent> host_event_take() {
    if (host_timer_ms() == 0) {
        timer_due.reset();
        pending.fetch_or(bit_of(HostEvent::timer));
    }
    return take_among(~uint32_t{0});
}

std::optional<HostEvent> host_event_take_before_keys() {
    return take_among(bit_of(HostEvent::resize) | bit_of(HostEvent::mouse));
}

void host_event_withdraw(HostEvent event) {
    pending.fetch_and(~bit_of(event));
}

void host_events_reset() {
    pending.store(0);
    timer_due.reset();
}

void host_timer_set(int delay_ms) {
    if (delay_ms < 0) {
        timer_due.reset();
    } else {
        timer_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms);
    }
}

int host_timer_ms() {
    if (!timer_due) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        *timer_due - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}
