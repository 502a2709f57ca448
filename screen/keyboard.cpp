// Keystrokes as key codes: the character of a key that gives one, else 256
// plus its scan code; and host events as codes of their own.
#include "screen/keyboard.h"

#include "platform/pc/cp437.h"
#include "platform/pc/platform.h"
#include "screen/video_state.h"

KeyCode key_read() {
    return key_code_of(bios_read_key());
}

KeyCode key_read_or_event() {
    const BiosInput input = bios_read_input();
    if (!input.event) return key_code_of(input.key);
    if (*input.event == HostEvent::resize) vid_follow_display();
    return key_code_of(*input.event);
}

char32_t typed_character(KeyCode key) {
    if (const char32_t character = bios_typed_character()) return character;
    if (key < ' ' || key >= kExtendedKeyBase) return 0;
    return key < 0x80 ? key : cp437_glyph(static_cast<uint8_t>(key)).unicode;
}
