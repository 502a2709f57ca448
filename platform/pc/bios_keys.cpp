// The US PC keyboard layout as the BIOS reports it: scan codes of set 1 for
// the main block, with the shifted and control characters of each key.
#include "platform/pc/bios_keys.h"

#include <array>

#include "platform/pc/ascii_case.h"

namespace {

// Turns characters and named keys into the scan code and character pair that a BIOS keyboard read
// returns. Plain characters, Ctrl-letters and Alt-letters share one table of the main block,
// searched through scan_of. Function keys index small arrays by the value of KeyModifier, and
// editing keys do so by EditKey, so reordering either enumeration changes the codes. Nothing here
// keeps state, so calls may come in any order.
struct KeyRow {
    uint8_t scan;
    char normal;
    char shifted;
};

// The keys that produce a printable character.
constexpr std::array<KeyRow, 48> kCharacterKeys{{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
}};

// Searches both character columns: 'a' and 'A' both give 0x1E, '1' and '!' both give 0x02. Shift
// therefore shows in the character that the caller stores, not in the scan code.
std::optional<uint8_t> scan_of(char ch) {
    for (const KeyRow& row : kCharacterKeys) {
        if (row.normal == ch || row.shifted == ch) return row.scan;
    }
    return std::nullopt;
}

}  // namespace

std::optional<BiosKey> bios_key_for_char(uint8_t ch) {
    // These cases must come before the Ctrl-letter range: 0x08 would otherwise come out as Ctrl-H
    // with scan code 0x23, not as Backspace with 0x0E.
    switch (ch) {
        case 0x08:
            return bios_keys::backspace;
        case 0x09:
            return bios_keys::tab;
        case 0x0D:
            return bios_keys::enter;
        case 0x1B:
            return bios_keys::esc;
        case 0x7F:
            return bios_keys::ctrl_backspace;
        default:
            break;
    }
    if (ch >= 0x80) return BiosKey{0, ch};
    if (ch >= 1 && ch <= 26) {
        // Ctrl-letter: the letter's scan code with the control character.
        auto scan = scan_of(static_cast<char>('a' + ch - 1));
        // For ch 3 the letter is 'c', which gives {0x2E, 0x03}, the same as ctrl_c. Codes 1 to 26
        // map exactly onto a to z, all present in the table, so scan holds a value here.
        return BiosKey{*scan, ch};
    }
    if (ch == 0x1C) return BiosKey{0x2B, ch};  // Ctrl-backslash
    if (ch == 0x1D) return BiosKey{0x1B, ch};  // Ctrl-]
    if (ch == 0x1E) return BiosKey{0x07, ch};  // Ctrl-6
    if (ch == 0x1F) return BiosKey{0x0C, ch};  // Ctrl-minus
    if (ch == 0) return std::nullopt;
    if (auto scan = scan_of(static_cast<char>(ch))) return BiosKey{*scan, ch};
    return std::nullopt;
}

BiosKey bios_function_key(int n, KeyModifier modifier) {
    // F11 and F12 came with the enhanced keyboard and have scan codes of their own.
    if (n >= 11) {
        // The bases lie two apart to leave room for F12: Ctrl-F12 is 0x89 + 1 = 0x8A.
        static constexpr uint8_t kF11[] = {0x85, 0x87, 0x89, 0x8B};
        return BiosKey{static_cast<uint8_t>(kF11[static_cast<int>(modifier)] + (n - 11)), 0};
    }
    static constexpr uint8_t kF1[] = {0x3B, 0x54, 0x5E, 0x68};
    // Shift-F3 is 0x54 + 2 = 0x56, which is shift_f3.
    return BiosKey{static_cast<uint8_t>(kF1[static_cast<int>(modifier)] + (n - 1)), 0};
}

std::optional<BiosKey> bios_alt_key(char ch) {
    if (ch >= '1' && ch <= '9') return BiosKey{static_cast<uint8_t>(0x78 + (ch - '1')), 0};
    // 0 follows 9 on the key row, so its code continues the run 0x78 to 0x80.
    if (ch == '0') return BiosKey{0x81, 0};
    if (ch == '-') return BiosKey{0x82, 0};
    if (ch == '=') return BiosKey{0x83, 0};
    const char lower = ascii_lower(ch);
    if (lower < 'a' || lower > 'z') return std::nullopt;
    // Character 0 is what tells Alt-B {0x30, 0} from Ctrl-B {0x30, 0x02}.
    return BiosKey{*scan_of(lower), 0};
}

BiosKey bios_edit_key(EditKey key, KeyModifier modifier) {
    struct EditRow {
        uint8_t normal, ctrl, alt;
    };
    // In EditKey order.
    static constexpr EditRow kEditKeys[] = {
        {0x47, 0x77, 0x97}, {0x48, 0x8D, 0x98}, {0x49, 0x84, 0x99}, {0x4B, 0x73, 0x9B},
        {0x4D, 0x74, 0x9D}, {0x4F, 0x75, 0x9F}, {0x50, 0x91, 0xA0}, {0x51, 0x76, 0xA1},
        {0x52, 0x92, 0xA2}, {0x53, 0x93, 0xA3},
    };
    const EditRow& row = kEditKeys[static_cast<int>(key)];
    switch (modifier) {
        case KeyModifier::ctrl:
            return BiosKey{row.ctrl, 0};
        case KeyModifier::alt:
            return BiosKey{row.alt, 0};
        default:
            return BiosKey{row.normal, 0};
    }
}
