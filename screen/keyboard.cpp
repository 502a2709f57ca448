// Keystrokes as key codes: the character of a key that gives one, else 256
// plus its scan code.
#include "screen/keyboard.h"

#include "platform/platform.h"

KeyCode key_read() {
    return key_code_of(bios_read_key());
}
