// Key codes and the key reads.
//
// A KeyCode is the character (1 to 255) of a key that gives one, or 256 plus
// the scan code of any other key; Ctrl-Enter gives 266. A host event
// (platform/system/host_events.h) has a code of its own above every key.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/bios_keys.h"
#include "platform/system/host_events.h"

using KeyCode = uint16_t;

constexpr KeyCode kExtendedKeyBase = 256;

// The code of a key as the BIOS reports it. Ctrl-Enter comes as the Enter
// scan code with a line feed and is told apart from Ctrl-J by a code of its own.
constexpr KeyCode key_code_of(BiosKey key) {
    if (key == bios_keys::ctrl_enter) return kExtendedKeyBase + key.ch;
    if (key.ch != 0) return key.ch;
    return kExtendedKeyBase + key.scan;
}

// The keys the program names, each the code of its BIOS key.
constexpr KeyCode key_backspace = key_code_of(bios_keys::backspace);
constexpr KeyCode key_tab = key_code_of(bios_keys::tab);
constexpr KeyCode key_enter = key_code_of(bios_keys::enter);
constexpr KeyCode key_esc = key_code_of(bios_keys::esc);
constexpr KeyCode key_ctrl_enter = key_code_of(bios_keys::ctrl_enter);
constexpr KeyCode key_alt_r = key_code_of(bios_keys::alt_r);
constexpr KeyCode key_alt_t = key_code_of(bios_keys::alt_t);
constexpr KeyCode key_alt_u = key_code_of(bios_keys::alt_u);
constexpr KeyCode key_alt_i = key_code_of(bios_keys::alt_i);
constexpr KeyCode key_alt_p = key_code_of(bios_keys::alt_p);
constexpr KeyCode key_alt_g = key_code_of(bios_keys::alt_g);
constexpr KeyCode key_alt_l = key_code_of(bios_keys::alt_l);
constexpr KeyCode key_alt_n = key_code_of(bios_keys::alt_n);
constexpr KeyCode key_alt_b = key_code_of(bios_keys::alt_b);
constexpr KeyCode key_alt_m = key_code_of(bios_keys::alt_m);
constexpr KeyCode key_alt_w = key_code_of(bios_keys::alt_w);
constexpr KeyCode key_ctrl_c = key_code_of(bios_keys::ctrl_c);
constexpr KeyCode key_f1 = key_code_of(bios_keys::f1);
constexpr KeyCode key_f2 = key_code_of(bios_keys::f2);
constexpr KeyCode key_f3 = key_code_of(bios_keys::f3);
constexpr KeyCode key_f4 = key_code_of(bios_keys::f4);
constexpr KeyCode key_shift_f3 = key_code_of(bios_keys::shift_f3);
constexpr KeyCode key_shift_f4 = key_code_of(bios_keys::shift_f4);
constexpr KeyCode key_f10 = key_code_of(bios_keys::f10);
constexpr KeyCode key_home = key_code_of(bios_keys::home);
constexpr KeyCode key_up = key_code_of(bios_keys::up);
constexpr KeyCode key_page_up = key_code_of(bios_keys::page_up);
constexpr KeyCode key_left = key_code_of(bios_keys::left);
constexpr KeyCode key_right = key_code_of(bios_keys::right);
constexpr KeyCode key_end = key_code_of(bios_keys::end);
constexpr KeyCode key_down = key_code_of(bios_keys::down);
constexpr KeyCode key_page_down = key_code_of(bios_keys::page_down);
constexpr KeyCode key_ins = key_code_of(bios_keys::ins);
constexpr KeyCode key_del = key_code_of(bios_keys::del);
constexpr KeyCode key_ctrl_end = key_code_of(bios_keys::ctrl_end);
constexpr KeyCode key_ctrl_left = key_code_of(bios_keys::ctrl_left);
constexpr KeyCode key_ctrl_right = key_code_of(bios_keys::ctrl_right);
constexpr KeyCode key_ctrl_b = key_code_of(bios_keys::ctrl_b);
constexpr KeyCode key_ctrl_d = key_code_of(bios_keys::ctrl_d);
constexpr KeyCode key_ctrl_e = key_code_of(bios_keys::ctrl_e);
constexpr KeyCode key_ctrl_f = key_code_of(bios_keys::ctrl_f);
constexpr KeyCode key_ctrl_l = key_code_of(bios_keys::ctrl_l);
constexpr KeyCode key_ctrl_u = key_code_of(bios_keys::ctrl_u);
constexpr KeyCode key_ctrl_y = key_code_of(bios_keys::ctrl_y);
constexpr KeyCode key_ctrl_z = key_code_of(bios_keys::ctrl_z);
// A typed character that code page 437 lacks (scan code and character 0);
// typed_character tells which.
constexpr KeyCode key_character_beyond_code_page = key_code_of(BiosKey{0, 0});

// The codes the program's design gives by number.
static_assert(key_enter == 13 && key_esc == 27 && key_ctrl_enter == 266);
static_assert(key_f1 == 315 && key_up == 328 && key_alt_i == 279 && key_ctrl_end == 373);

// The codes of the host events, past 256 plus the largest scan code.
constexpr KeyCode kHostEventBase = 0x1000;
constexpr KeyCode key_code_of(HostEvent event) {
    return static_cast<KeyCode>(kHostEventBase + static_cast<int>(event));
}
constexpr bool is_host_event(KeyCode code) {
    return code >= kHostEventBase;
}
// The display has a new size; VideoState has it too.
constexpr KeyCode key_resize = key_code_of(HostEvent::resize);
// More of the document waits to be taken in.
constexpr KeyCode key_input = key_code_of(HostEvent::input);
// The timer set with host_timer_set is due.
constexpr KeyCode key_timer = key_code_of(HostEvent::timer);
// The mouse reported; mouse_report (platform.h) tells what.
constexpr KeyCode key_mouse = key_code_of(HostEvent::mouse);
static_assert(kHostEventBase > kExtendedKeyBase + 0xFF);

// Waits for a keystroke and returns its code.
KeyCode key_read();
// The character that a key read by key_read_or_event types, as a Unicode
// code point: what the keyboard says it typed, else the key's byte as code
// page 437 has it; 0 for a key that types no character.
char32_t typed_character(KeyCode key);
// Waits for a keystroke or a host event, and returns its code. The key read
// of the program's loops, which lay the screen out again on key_resize.
KeyCode key_read_or_event();
// The code of a key that has come and waits for the next read, without
// waiting for one: for work that a key is to stop.
std::optional<KeyCode> key_waiting();
