// The scripted host: the keys of a test's script, and a record of all that
// the program showed, printed, ran and wrote to the console.
#include "tests/support/scripted_host.h"

#include <chrono>
#include <stdexcept>

#include "platform/pc/bios_keys.h"
#include "platform/pc/cp437.h"
#include "platform/pc/mouse_driver.h"
#include "platform/system/unicode.h"

// Plays a test's script to the program and records what the program does in return. The push
// functions append steps to a queue, and read_key and read_input take them from the front: a key
// ends the read, while a resize or mouse report goes to the platform and can come back from
// read_input as a host event. Only the wake flag is guarded by a lock, since wake may be called
// from another thread; the script and the records are not.
void ScriptedHost::push_key(BiosKey key) {
    script_.push_back({key, std::nullopt, std::nullopt});
}

void ScriptedHost::push_keys(std::initializer_list<BiosKey> keys) {
    push_keys(std::vector<BiosKey>(keys));
}

void ScriptedHost::push_keys(const std::vector<BiosKey>& keys) {
    for (const BiosKey& key : keys)
        push_key(key);
}

void ScriptedHost::push_key_while_busy(BiosKey key) {
    // The trailing values mean no wait, no typed character, and while_busy set.
    script_.push_back({key, std::nullopt, std::nullopt, false, 0, true});
}

void ScriptedHost::push_resize(DisplaySize size) {
    // The empty key is only a filler: hand_on_event goes by which optional is filled.
    script_.push_back({BiosKey{}, size, std::nullopt});
}

void ScriptedHost::push_mouse(const MouseReport& report) {
    script_.push_back({BiosKey{}, std::nullopt, report});
}

void ScriptedHost::push_wait_for_event() {
    script_.push_back({BiosKey{}, std::nullopt, std::nullopt, true});
}

void ScriptedHost::type(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte < 0x80) {
            std::optional<BiosKey> key = bios_key_for_char(byte);
            if (!key) throw std::invalid_argument("no key types this character");
            push_key(*key);
            ++at;
            continue;
        }
        const Utf8Character typed = utf8_decode(text.data() + at, text.size() - at);
        if (typed.length == 0) throw std::invalid_argument("the text to type is not UTF-8");
        // A character outside code page 437 gets byte 0 and is known only by its code point:
        // U+00E9 has the byte 0x82, U+0151 has none.
        const uint8_t code_page_byte = cp437_byte_for(typed.code_point).value_or(0);
        script_.push_back(
            {BiosKey{0, code_page_byte}, std::nullopt, std::nullopt, false, typed.code_point});
        // Steps over the whole UTF-8 sequence, two bytes for U+00E9, so the next round starts on a
        // character boundary.
        at += static_cast<size_t>(typed.length);
    }
}

std::optional<BiosKey> ScriptedHost::key_waiting() {
    // Only the front step counts, so a busy key behind an ordinary one stays unseen until that one
    // is read. The key is not removed; the next read takes it.
    if (script_.empty() || !script_.front().while_busy) return std::nullopt;
    return script_.front().key;
}

ScriptedHost::ScriptStep ScriptedHost::next_step() {
    if (script_.empty()) throw KeyScriptExhausted{};
    // Copied before pop_front, which destroys the element in the queue.
    ScriptStep step = script_.front();
    script_.pop_front();
    return step;
}

bool ScriptedHost::hand_on_event(const ScriptStep& step) {
    if (step.resize) pc_request_display_size(*step.resize);
    if (step.mouse) mouse_report_post(*step.mouse);
    return step.resize || step.mouse;
}

// A resize or a mouse report on the way to the key is handed on, and waits
// for read_input.
BiosKey ScriptedHost::read_key() {
    // Runs once per read and before the script is looked at, so the callback may still push the
    // key that this read returns. The first read passes 0.
    if (before_key) before_key(keys_read_);
    ++presents_;
    for (;;) {
        const ScriptStep step = next_step();
        if (step.wait_for_event)
            throw std::logic_error("the script waits for a host event where only a key is read");
        if (hand_on_event(step)) continue;
        ++keys_read_;
        return step.key;
    }
}

// Resizes that follow each other come as one event, as a storm of them
// does on a terminal.
BiosInput ScriptedHost::read_input() {
    // An event already pending is returned without using a script step, calling before_key or
    // counting a present.
    if (auto event = host_event_take()) return {event};
    if (before_key) before_key(keys_read_);
    ++presents_;
    for (;;) {
        const ScriptStep step = next_step();
        if (step.wait_for_event) return {wait_for_event()};
        if (!hand_on_event(step)) {
            ++keys_read_;
            return {std::nullopt, step.key, step.character};
        }
        // With two resizes in a row, both are handed on before an event is taken. A key or mouse
        // report between them ends the run.
        if (step.resize && !script_.empty() && script_.front().resize) continue;
        if (auto event = host_event_take()) return {event};
    }
}

HostEvent ScriptedHost::wait_for_event() {
    // A timer that is set is made due at once, so the test does not sleep through its real
    // interval.
    if (host_timer_ms() >= 0) host_timer_set(0);
    // Fixed once before the loop, so wakes that bring no event cannot stretch the wait beyond ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::unique_lock<std::mutex> held(wake_lock_);
    for (;;) {
        // Checked before sleeping, so an event posted earlier needs no new wake. A wake that comes
        // between this check and the wait leaves the flag set and is not lost.
        if (std::optional<HostEvent> event = host_event_take()) return *event;
        if (!woken_.wait_until(held, deadline, [this] { return woken_flag_; }))
            throw std::runtime_error("the script waited for a host event that did not come");
        woken_flag_ = false;
    }
}

void ScriptedHost::wake() {
    {
        std::lock_guard<std::mutex> held(wake_lock_);
        woken_flag_ = true;
    }
    // Notifies after the lock is released, so the woken thread can take it straight away.
    woken_.notify_all();
}

void ScriptedHost::present() {
    ++presents_;
}

int ScriptedHost::run_child(const std::vector<std::string>& argv, ChildScreen screen) {
    children_.push_back(argv);
    child_screens_.push_back(screen);
    if (child_runs) child_runs(argv);
    // Read after child_runs, so the callback can still decide the status of its own run.
    return child_status;
}

void ScriptedHost::console_written(uint8_t ch) {
    console_.push_back(static_cast<char>(ch));
}

void ScriptedHost::printer_written(uint8_t byte) {
    printer_.push_back(static_cast<char>(byte));
}

void ScriptedHost::exit_process(int code) {
    // The exception unwinds out of the program to run_until_exit, which returns the code to the
    // test.
    throw ProgramExit{code};
}
