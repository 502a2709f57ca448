// Keystrokes as key codes: the character of a key that gives one, else 256
// plus its scan code.
#include "screen/keyboard.h"

#include "platform/platform.h"

namespace {

constexpr KeyCode kExtendedKeyBase = 256;
// Ctrl-Enter comes as the Enter scan code with a line feed, told apart from Ctrl-J.
constexpr BiosKey kCtrlEnter{0x1C, 0x0A};

KeyCode code_of(BiosKey key) {
    if (key == kCtrlEnter) return key_ctrl_enter;
    if (key.ch != 0) return key.ch;
    return static_cast<KeyCode>(kExtendedKeyBase + key.scan);
}

}  // namespace

KeyCode key_read() {
    return code_of(bios_read_key());
}

KeyCode key_read_or_event() {
    return code_of(bios_read_key_or_event());
}
