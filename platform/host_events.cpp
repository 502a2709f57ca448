// The pending host events: one bit a kind, so that posting is safe from any
// thread and an event posted twice before it is taken is taken once.
#include "platform/host_events.h"

#include <atomic>
#include <bit>

#include "platform/host.h"

namespace {

static_assert(static_cast<int>(HostEvent::count) <= 32, "one bit a kind");

std::atomic<uint32_t> pending{0};

constexpr uint32_t bit_of(HostEvent event) {
    return uint32_t{1} << static_cast<int>(event);
}

}  // namespace

void host_event_post(HostEvent event) {
    pending.fetch_or(bit_of(event));
    if (host_installed()) host().wake();
}

std::optional<HostEvent> host_event_take() {
    uint32_t events = pending.load();
    while (events != 0) {
        const auto first = static_cast<HostEvent>(std::countr_zero(events));
        if (pending.compare_exchange_weak(events, events & ~bit_of(first))) return first;
    }
    return std::nullopt;
}

void host_events_reset() {
    pending.store(0);
}
