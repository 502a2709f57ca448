// The scripted host: the keys of a test's script, and a record of all that
// the program showed, printed, ran and wrote to the console.
#include "platform/scripted_host.h"

#include <stdexcept>

#include "platform/bios_keys.h"

void ScriptedHost::push_key(BiosKey key) {
    keys_.push_back(key);
}

void ScriptedHost::push_keys(std::initializer_list<BiosKey> keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

// A character without a key throws, and the keys of those before it stay queued.
void ScriptedHost::type(std::string_view text) {
    for (char ch : text) {
        std::optional<BiosKey> key = bios_key_for_char(static_cast<uint8_t>(ch));
        if (!key) throw std::invalid_argument("no key types this character");
        keys_.push_back(*key);
    }
}

BiosKey ScriptedHost::read_key() {
    // The hook gets the number of keys read so far, 0 before the first. It runs ahead of the check
    // for an empty script, so keys it pushes can still be read by this call.
    if (before_key) before_key(keys_read_);
    ++presents_;
    if (keys_.empty()) throw KeyScriptExhausted{};
    ++keys_read_;
    BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedHost::present() {
    ++presents_;
}

int ScriptedHost::run_child(const std::vector<std::string>& argv, ChildScreen screen) {
    // Nothing is run: entry k of both lists describes the same call.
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

// Unwinds to whoever catches it, so the process itself goes on.
void ScriptedHost::exit_process(int code) {
    throw ProgramExit{code};
}
