// Keystrokes as key codes: the character of a key that gives one, else 256
// plus its scan code; and host events as codes of their own.
#include "screen/keyboard.h"

#include "platform/pc/cp437.h"
#include "platform/pc/platform.h"
#include "platform/system/host_terminal.h"
#include "screen/video_state.h"

namespace {

// True when the key was the terminal's and has done its work.
bool served_as_terminal_key(BiosKey key) {
    if (!video_state.terminal_keys) return false;
    if (key == bios_keys::ctrl_l) {
        host_redraw_terminal();
    } else if (key == bios_keys::ctrl_z) {
        host_suspend();
    } else {
        return false;
    }
    return true;
}

}  // namespace

KeyCode key_read() {
    for (;;) {
        const BiosKey key = bios_read_key();
        if (!served_as_terminal_key(key)) return key_code_of(key);
    }
}

KeyCode key_read_or_event() {
    for (;;) {
        const BiosInput input = bios_read_input();
        if (input.event) {
            if (*input.event == HostEvent::resize) vid_follow_display();
            return key_code_of(*input.event);
        }
        if (!served_as_terminal_key(input.key)) return key_code_of(input.key);
    }
}

std::optional<KeyCode> key_waiting() {
    const std::optional<BiosKey> key = bios_key_waiting();
    if (!key) return std::nullopt;
    return key_code_of(*key);
}

char32_t typed_character(KeyCode key) {
    if (const char32_t character = bios_typed_character()) return character;
    if (key < ' ' || key >= kExtendedKeyBase) return 0;
    return key < 0x80 ? key : cp437_glyph(static_cast<uint8_t>(key)).unicode;
}
