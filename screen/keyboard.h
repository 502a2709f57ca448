// Key codes and the one-line entry field.
//
// A KeyCode is the character (1 to 255) of a key that gives one, or 256 plus
// the scan code of any other key; Ctrl-Enter gives 266. The command loop's
// wait also gives host events, as codes no key has.
#pragma once

#include <cstdint>

#include "platform/platform.h"

using KeyCode = uint16_t;

constexpr KeyCode key_backspace = 8;
constexpr KeyCode key_tab = 9;
constexpr KeyCode key_enter = 13;
constexpr KeyCode key_esc = 27;
constexpr KeyCode key_ctrl_enter = 266;
constexpr KeyCode key_alt_r = 275;
constexpr KeyCode key_alt_t = 276;
constexpr KeyCode key_alt_u = 278;
constexpr KeyCode key_alt_i = 279;
constexpr KeyCode key_alt_p = 281;
constexpr KeyCode key_alt_g = 290;
constexpr KeyCode key_f1 = 315;
constexpr KeyCode key_f2 = 316;
constexpr KeyCode key_f3 = 317;
constexpr KeyCode key_f4 = 318;
constexpr KeyCode key_f10 = 324;
constexpr KeyCode key_home = 327;
constexpr KeyCode key_up = 328;
constexpr KeyCode key_page_up = 329;
constexpr KeyCode key_left = 331;
constexpr KeyCode key_right = 333;
constexpr KeyCode key_end = 335;
constexpr KeyCode key_down = 336;
constexpr KeyCode key_page_down = 337;
constexpr KeyCode key_ins = 338;
constexpr KeyCode key_del = 339;
constexpr KeyCode key_ctrl_end = 373;

// Host events as key codes: 256 plus their pseudo scan codes (platform.h).
constexpr KeyCode key_host_input = 256 + kHostEventScan + static_cast<int>(HostEvent::input);
constexpr KeyCode key_host_timer = 256 + kHostEventScan + static_cast<int>(HostEvent::timer);

inline bool is_host_event(KeyCode key) {
    return key >= 256 + kHostEventScan;
}

// Waits for a keystroke and returns its code.
KeyCode key_read();
// Waits for a keystroke or a host event (the command loop's wait).
KeyCode key_read_or_event();

// Edits buffer (size characters and a terminator, at least size + 1 bytes) on
// row from col, vis columns wide. Returns the key that ended the editing; the
// buffer then holds the text without trailing blanks.
KeyCode edit_field(int row, int col, char* buffer, int size, uint16_t attr, int vis);

// The two viewer globals that the entry field reads: no column counter while
// the splash prompt is open, and the counter's colour.
extern bool splash_active;
extern uint16_t attr_status;
