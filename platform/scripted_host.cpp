// The scripted host: the keys of a test's script, and a record of all that
// the program showed, printed, ran and wrote to the console.
#include "platform/scripted_host.h"

#include <poll.h>

#include <stdexcept>

#include "platform/bios_keys.h"

void ScriptedHost::push_key(BiosKey key) {
    keys_.push_back(key);
}

void ScriptedHost::push_keys(std::initializer_list<BiosKey> keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void ScriptedHost::type(std::string_view text) {
    for (char ch : text) {
        std::optional<BiosKey> key = bios_key_for_char(static_cast<uint8_t>(ch));
        if (!key) throw std::invalid_argument("no key types this character");
        keys_.push_back(*key);
    }
}

namespace {

// Stands for a wait in the script; no keyboard gives it.
constexpr BiosKey kWaitForEvent{0xFF, 0xFF};
constexpr int kEventWaitMs = 10000;

}  // namespace

void ScriptedHost::push_wait_for_event() {
    keys_.push_back(kWaitForEvent);
}

BiosKey ScriptedHost::read_key_or_event() {
    // A wait in the script is over with the event that waits already.
    const bool waits = !keys_.empty() && keys_.front() == kWaitForEvent;
    if (waits) keys_.pop_front();
    if (std::optional<BiosKey> event = take_host_event()) {
        ++presents_;
        return *event;
    }
    if (!waits) return read_key();
    ++presents_;
    return wait_for_event();
}

BiosKey ScriptedHost::wait_for_event() {
    if (host_timer_ms() >= 0) {
        set_host_timer(0);
    } else {
        pollfd ready{host_events_fd(), POLLIN, 0};
        poll(&ready, 1, kEventWaitMs);
    }
    if (std::optional<BiosKey> event = take_host_event()) return *event;
    throw std::runtime_error("the script waited for a host event that did not come");
}

BiosKey ScriptedHost::read_key() {
    ++presents_;
    if (keys_.empty()) throw KeyScriptExhausted{};
    if (keys_.front() == kWaitForEvent)
        throw std::logic_error("the script waits for a host event where only a key is read");
    ++keys_read_;
    BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedHost::present() {
    ++presents_;
}

int ScriptedHost::run_child(const std::vector<std::string>& argv, ChildScreen screen) {
    children_.push_back(argv);
    child_screens_.push_back(screen);
    return child_status;
}

void ScriptedHost::console_written(uint8_t ch) {
    console_.push_back(static_cast<char>(ch));
}

void ScriptedHost::printer_written(uint8_t byte) {
    printer_.push_back(static_cast<char>(byte));
}

void ScriptedHost::exit_process(int code) {
    throw ProgramExit{code};
}
