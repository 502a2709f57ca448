// The keys of the PC keyboard as the BIOS keyboard read reports them: the
// scan code in AH and the character in AL (0 for keys without a character).
//
// The terminal host's decoder produces these; tests type with them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/platform.h"

namespace bios_keys {

constexpr BiosKey esc{0x01, 0x1B};
constexpr BiosKey backspace{0x0E, 0x08};
constexpr BiosKey tab{0x0F, 0x09};
constexpr BiosKey shift_tab{0x0F, 0x00};
constexpr BiosKey enter{0x1C, 0x0D};
constexpr BiosKey ctrl_enter{0x1C, 0x0A};
constexpr BiosKey space{0x39, 0x20};

constexpr BiosKey f1{0x3B, 0}, f2{0x3C, 0}, f3{0x3D, 0}, f4{0x3E, 0}, f5{0x3F, 0};
constexpr BiosKey f6{0x40, 0}, f7{0x41, 0}, f8{0x42, 0}, f9{0x43, 0}, f10{0x44, 0};
constexpr BiosKey f11{0x85, 0}, f12{0x86, 0};
constexpr BiosKey shift_f3{0x56, 0}, shift_f4{0x57, 0};

constexpr BiosKey home{0x47, 0}, up{0x48, 0}, page_up{0x49, 0};
constexpr BiosKey left{0x4B, 0}, right{0x4D, 0};
constexpr BiosKey end{0x4F, 0}, down{0x50, 0}, page_down{0x51, 0};
constexpr BiosKey ins{0x52, 0}, del{0x53, 0};

constexpr BiosKey ctrl_left{0x73, 0}, ctrl_right{0x74, 0}, ctrl_end{0x75, 0};
constexpr BiosKey ctrl_page_down{0x76, 0}, ctrl_home{0x77, 0}, ctrl_page_up{0x84, 0};

constexpr BiosKey alt_b{0x30, 0}, alt_g{0x22, 0}, alt_i{0x17, 0}, alt_l{0x26, 0}, alt_m{0x32, 0};
constexpr BiosKey alt_n{0x31, 0}, alt_p{0x19, 0}, alt_r{0x13, 0}, alt_t{0x14, 0};
constexpr BiosKey alt_u{0x16, 0}, alt_w{0x11, 0};

// Ctrl and a letter: the letter's scan code with its control character.
constexpr BiosKey ctrl_b{0x30, 0x02}, ctrl_c{0x2E, 0x03}, ctrl_d{0x20, 0x04}, ctrl_e{0x12, 0x05};
constexpr BiosKey ctrl_f{0x21, 0x06}, ctrl_l{0x26, 0x0C}, ctrl_u{0x16, 0x15}, ctrl_y{0x15, 0x19};
constexpr BiosKey ctrl_z{0x2C, 0x1A};

// Keys of the enhanced keyboard that only a modifier tells apart.
constexpr BiosKey ctrl_backspace{0x0E, 0x7F}, alt_backspace{0x0E, 0};
constexpr BiosKey ctrl_tab{0x94, 0}, alt_tab{0xA5, 0};
constexpr BiosKey alt_enter{0x1C, 0};
constexpr BiosKey ctrl_2{0x03, 0};  // Ctrl-2 and Ctrl-@: the NUL character

}  // namespace bios_keys

// The key that types an ASCII character (1 to 127) on a US keyboard,
// including the Ctrl-letter control codes; nullopt for codes without a key.
// Bytes 128 to 255 are typed with Alt and the keypad: scan code 0.
std::optional<BiosKey> bios_key_for_char(uint8_t ch);

enum class KeyModifier { none, shift, ctrl, alt };
// Function key n (1 to 12) with a modifier.
BiosKey bios_function_key(int n, KeyModifier modifier);
// Alt with a letter (a-z, either case) or a digit; nullopt otherwise.
std::optional<BiosKey> bios_alt_key(char ch);

// The grey cursor and editing keys.
enum class EditKey { home, up, page_up, left, right, end, down, page_down, ins, del };
// An editing key with a modifier: Ctrl and Alt give codes of their own (the
// enhanced keyboard's), Shift leaves the key as it is.
BiosKey bios_edit_key(EditKey key, KeyModifier modifier);
