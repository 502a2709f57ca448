// The mouse driver's queue of reports and the report last handed to the
// program. The host may post from another thread than the program's, so
// both are kept under one lock.
#include "platform/pc/mouse_driver.h"

#include <deque>
#include <mutex>

#include "platform/system/host_events.h"

namespace {

std::mutex driver_lock;
std::deque<MouseReport> waiting;
MouseReport handed_over{MouseButton::left, false, 0, 0};

}  // namespace

void mouse_report_post(const MouseReport& report) {
    {
        const std::lock_guard<std::mutex> hold(driver_lock);
        waiting.push_back(report);
    }
    host_event_post(HostEvent::mouse);
}

void mouse_take_report() {
    bool more = false;
    {
        const std::lock_guard<std::mutex> hold(driver_lock);
        if (waiting.empty()) return;
        handed_over = waiting.front();
        waiting.pop_front();
        more = !waiting.empty();
    }
    if (more) host_event_post(HostEvent::mouse);
}

MouseReport mouse_report() {
    const std::lock_guard<std::mutex> hold(driver_lock);
    return handed_over;
}

void mouse_driver_reset() {
    const std::lock_guard<std::mutex> hold(driver_lock);
    waiting.clear();
    handed_over = MouseReport{MouseButton::left, false, 0, 0};
}
