// Escape sequences read by their parts: the key named by the final byte or
// by the first number, the modifiers by the last number.
#include "platform/terminal/escape_keys.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/pc/ascii_case.h"
#include "platform/pc/cp437.h"

namespace {

using bios_keys::backspace;

// xterm's modifier parameter is 1 plus a bit set: 1 Shift, 2 Alt, 4 Ctrl,
// 8 Meta. The BIOS knows one modifier a key, and Alt wins over Ctrl over
// Shift, as in its own translation.
KeyModifier modifier_of_parameter(int parameter) {
    int bits = parameter > 1 && parameter <= 16 ? parameter - 1 : 0;
    if ((bits & (2 | 8)) != 0) return KeyModifier::alt;
    if ((bits & 4) != 0) return KeyModifier::ctrl;
    if ((bits & 1) != 0) return KeyModifier::shift;
    return KeyModifier::none;
}

std::vector<int> numbers_of(std::string_view parameters) {
    std::vector<int> numbers;
    while (true) {
        size_t end = parameters.find(';');
        std::string_view field = parameters.substr(0, end);
        // Kitty adds sub-parameters after a colon; the first is the value.
        field = field.substr(0, field.find(':'));
        int value = 0;
        std::from_chars(field.data(), field.data() + field.size(), value);
        numbers.push_back(value);
        if (end == std::string_view::npos) return numbers;
        parameters.remove_prefix(end + 1);
    }
}

// CSI n ~ (and rxvt's n ^, n $, n @): the number names the key.
std::optional<BiosKey> key_of_number(int number, KeyModifier modifier) {
    struct NumberRow {
        int number;
        bool function_key;
        int key;  // function key number or EditKey
    };
    static constexpr NumberRow kNumbers[] = {
        {1, false, int(EditKey::home)},
        {2, false, int(EditKey::ins)},
        {3, false, int(EditKey::del)},
        {4, false, int(EditKey::end)},
        {5, false, int(EditKey::page_up)},
        {6, false, int(EditKey::page_down)},
        {7, false, int(EditKey::home)},
        {8, false, int(EditKey::end)},
        {11, true, 1},
        {12, true, 2},
        {13, true, 3},
        {14, true, 4},
        {15, true, 5},
        {17, true, 6},
        {18, true, 7},
        {19, true, 8},
        {20, true, 9},
        {21, true, 10},
        {23, true, 11},
        {24, true, 12},
    };
    for (const NumberRow& row : kNumbers) {
        if (row.number != number) continue;
        if (row.function_key) return bios_function_key(row.key, modifier);
        return bios_edit_key(static_cast<EditKey>(row.key), modifier);
    }
    return std::nullopt;
}

// A letter that ends the sequence names the key: cursor keys, Home, End,
// F1-F4.
std::optional<BiosKey> key_of_letter(char final, KeyModifier modifier) {
    struct LetterRow {
        char final;
        bool function_key;
        int key;
    };
    static constexpr LetterRow kLetters[] = {
        {'A', false, int(EditKey::up)},
        {'B', false, int(EditKey::down)},
        {'C', false, int(EditKey::right)},
        {'D', false, int(EditKey::left)},
        {'H', false, int(EditKey::home)},
        {'F', false, int(EditKey::end)},
        {'P', true, 1},
        {'Q', true, 2},
        {'R', true, 3},
        {'S', true, 4},
    };
    for (const LetterRow& row : kLetters) {
        if (row.final != final) continue;
        if (row.function_key) return bios_function_key(row.key, modifier);
        return bios_edit_key(static_cast<EditKey>(row.key), modifier);
    }
    return std::nullopt;
}

// The keypad in application mode (ESC O p is 0, ESC O M is Enter).
std::optional<BiosKey> keypad_key(char final) {
    if (final == 'M') return bios_keys::enter;
    static constexpr std::string_view kFinals = "jklmnopqrstuvwxyX";
    static constexpr std::string_view kChars = "*+,-./0123456789=";
    size_t at = kFinals.find(final);
    if (at == std::string_view::npos) return std::nullopt;
    return bios_key_for_char(static_cast<uint8_t>(kChars[at]));
}

// rxvt's modified cursor keys: Shift with ESC [ a, Ctrl with ESC O a.
std::optional<BiosKey> rxvt_cursor_key(const EscapeSequence& sequence) {
    if (sequence.final < 'a' || sequence.final > 'd') return std::nullopt;
    KeyModifier modifier = sequence.introducer == 'O' ? KeyModifier::ctrl : KeyModifier::shift;
    return key_of_letter(ascii_upper(sequence.final), modifier);
}

std::optional<BiosKey> ctrl_key_of_char(char ch) {
    if (ch == '2' || ch == ' ' || ch == '@') return bios_keys::ctrl_2;
    if (ch == '6') return bios_key_for_char(0x1E);
    if (ch == '-') return bios_key_for_char(0x1F);
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= '_'))
        return bios_key_for_char(static_cast<uint8_t>(ch & 0x1F));
    return std::nullopt;
}

// rxvt ends Home, End and the others with ^ for Ctrl, $ for Shift and @ for
// both.
std::optional<KeyModifier> rxvt_modifier(char final) {
    if (final == '^' || final == '@') return KeyModifier::ctrl;
    if (final == '$') return KeyModifier::shift;
    return std::nullopt;
}

std::optional<BiosKey> csi_key(const EscapeSequence& sequence, bool alt_prefix) {
    std::vector<int> numbers = numbers_of(sequence.parameters);
    KeyModifier modifier = KeyModifier::none;
    if (numbers.size() >= 2) modifier = modifier_of_parameter(numbers[1]);
    if (auto rxvt = rxvt_modifier(sequence.final)) modifier = *rxvt;
    if (alt_prefix) modifier = KeyModifier::alt;
    switch (sequence.final) {
        case '~':
            if (numbers[0] == 27 && numbers.size() >= 3)
                return key_of_modified_char(numbers[2], numbers[1]);
            [[fallthrough]];
        case '^':
        case '@':
        case '$':
            return key_of_number(numbers[0], modifier);
        case 'u':
            return key_of_modified_char(numbers[0], numbers.size() >= 2 ? numbers[1] : 1);
        case 'Z':
            return bios_keys::shift_tab;
        default:
            break;
    }
    // xterm writes a modified letter key as 1;m; other numbers make reports
    // (24;80R is a cursor position), not keys.
    if (numbers.size() >= 2 && numbers[0] != 1) return std::nullopt;
    if (auto key = key_of_letter(sequence.final, modifier)) return key;
    return rxvt_cursor_key(sequence);
}

std::optional<BiosKey> ss3_key(const EscapeSequence& sequence, bool alt_prefix) {
    KeyModifier modifier = KeyModifier::none;
    if (!sequence.parameters.empty())
        modifier = modifier_of_parameter(numbers_of(sequence.parameters).back());
    if (alt_prefix) modifier = KeyModifier::alt;
    if (auto key = key_of_letter(sequence.final, modifier)) return key;
    if (auto key = keypad_key(sequence.final)) return key;
    return rxvt_cursor_key(sequence);
}

// A mouse report's button code: the button in its low two bits, 32 for
// motion, 64 for the wheel, 128 for the buttons past the third; the
// modifiers (4, 8, 16) do not count. Column and row count from 1.
std::optional<MouseReport> mouse_report_of(int code, int col, int row, bool pressed) {
    constexpr int kMotion = 32;
    constexpr int kWheel = 64;
    constexpr int kFurtherButtons = 128;
    constexpr int kLastCell = 255;
    if (code < 0 || col < 1 || row < 1 || (code & (kMotion | kFurtherButtons)) != 0)
        return std::nullopt;
    const int button = code & 3;
    MouseButton which = MouseButton::left;
    if ((code & kWheel) != 0) {
        // Wheel notches come as presses; 2 and 3 are the sideways wheel.
        if (button > 1 || !pressed) return std::nullopt;
        which = button == 0 ? MouseButton::wheel_up : MouseButton::wheel_down;
    } else {
        // X10 lets go of every button as 3, without saying which.
        if (button == 3) return std::nullopt;
        which = static_cast<MouseButton>(button);
    }
    return MouseReport{which, pressed, static_cast<uint8_t>(std::min(row - 1, kLastCell)),
                       static_cast<uint8_t>(std::min(col - 1, kLastCell))};
}

}  // namespace

std::optional<MouseReport> sgr_mouse_report(const EscapeSequence& sequence) {
    if (sequence.introducer != '[' || !sequence.parameters.starts_with('<')) return std::nullopt;
    if (sequence.final != 'M' && sequence.final != 'm') return std::nullopt;
    const std::vector<int> numbers = numbers_of(sequence.parameters.substr(1));
    if (numbers.size() != 3) return std::nullopt;
    return mouse_report_of(numbers[0], numbers[1], numbers[2], sequence.final == 'M');
}

std::optional<MouseReport> x10_mouse_report(std::string_view bytes) {
    constexpr int kOffset = 32;
    const auto value = [&](size_t at) { return static_cast<uint8_t>(bytes[at]) - kOffset; };
    const int code = value(0);
    return mouse_report_of(code, value(1), value(2), (code & 3) != 3);
}

std::optional<BiosKey> key_of_sequence(const EscapeSequence& sequence, bool alt_prefix) {
    // A private marker starts reports (mouse <, ?), never keys.
    if (!sequence.parameters.empty() && sequence.parameters.find_first_of("<=>?") == 0)
        return std::nullopt;
    if (sequence.introducer == 'O') return ss3_key(sequence, alt_prefix);
    return csi_key(sequence, alt_prefix);
}

std::optional<BiosKey> alt_key_of_char(char ch) {
    if (auto key = bios_alt_key(ch)) return key;
    if (ch == ' ') return bios_keys::space;
    auto key = bios_key_for_char(static_cast<uint8_t>(ch));
    if (!key || ch < ' ' || ch > '~') return std::nullopt;
    return BiosKey{key->scan, 0};
}

std::optional<BiosKey> key_of_modified_char(int code, int modifier_parameter) {
    KeyModifier modifier = modifier_of_parameter(modifier_parameter);
    struct ControlRow {
        int code;
        BiosKey normal, ctrl, alt;
    };
    static constexpr ControlRow kControls[] = {
        {13, bios_keys::enter, bios_keys::ctrl_enter, bios_keys::alt_enter},
        {9, bios_keys::tab, bios_keys::ctrl_tab, bios_keys::alt_tab},
        {27, bios_keys::esc, bios_keys::esc, bios_keys::esc},
        {127, backspace, bios_keys::ctrl_backspace, bios_keys::alt_backspace},
        {8, backspace, bios_keys::ctrl_backspace, bios_keys::alt_backspace},
    };
    for (const ControlRow& row : kControls) {
        if (row.code != code) continue;
        if (modifier == KeyModifier::alt) return row.alt;
        if (modifier == KeyModifier::ctrl) return row.ctrl;
        if (code == 9 && modifier == KeyModifier::shift) return bios_keys::shift_tab;
        return row.normal;
    }
    if (code >= ' ' && code <= '~') {
        char ch = static_cast<char>(code);
        if (modifier == KeyModifier::alt) return alt_key_of_char(ch);
        if (modifier == KeyModifier::ctrl) return ctrl_key_of_char(ch);
        if (modifier == KeyModifier::shift) ch = ascii_upper(ch);
        return bios_key_for_char(static_cast<uint8_t>(ch));
    }
    if (code > '~' && modifier != KeyModifier::alt && modifier != KeyModifier::ctrl) {
        if (auto byte = cp437_byte_for(static_cast<char32_t>(code))) return BiosKey{0, *byte};
    }
    return std::nullopt;
}

std::span<const TerminfoKey> terminfo_keys() {
    using namespace bios_keys;
    auto ctrl = [](EditKey key) { return bios_edit_key(key, KeyModifier::ctrl); };
    auto alt = [](EditKey key) { return bios_edit_key(key, KeyModifier::alt); };
    static const TerminfoKey kKeys[] = {
        {"kcuu1", up},
        {"kcud1", down},
        {"kcub1", left},
        {"kcuf1", right},
        {"khome", home},
        {"kend", end},
        {"kpp", page_up},
        {"knp", page_down},
        {"kich1", ins},
        {"kdch1", del},
        {"kcbt", shift_tab},
        {"kent", enter},
        {"kf1", f1},
        {"kf2", f2},
        {"kf3", f3},
        {"kf4", f4},
        {"kf5", f5},
        {"kf6", f6},
        {"kf7", f7},
        {"kf8", f8},
        {"kf9", f9},
        {"kf10", f10},
        {"kf11", f11},
        {"kf12", f12},
        // Shift leaves the grey keys as they are.
        {"kHOM", home},
        {"kEND", end},
        {"kLFT", left},
        {"kRIT", right},
        {"kPRV", page_up},
        {"kNXT", page_down},
        {"kIC", ins},
        {"kDC", del},
        // ncurses' names for xterm's Ctrl (5) and Alt (3) keys.
        {"kUP5", ctrl(EditKey::up)},
        {"kDN5", ctrl(EditKey::down)},
        {"kLFT5", ctrl(EditKey::left)},
        {"kRIT5", ctrl(EditKey::right)},
        {"kHOM5", ctrl(EditKey::home)},
        {"kEND5", ctrl(EditKey::end)},
        {"kPRV5", ctrl(EditKey::page_up)},
        {"kNXT5", ctrl(EditKey::page_down)},
        {"kIC5", ctrl(EditKey::ins)},
        {"kDC5", ctrl(EditKey::del)},
        {"kUP3", alt(EditKey::up)},
        {"kDN3", alt(EditKey::down)},
        {"kLFT3", alt(EditKey::left)},
        {"kRIT3", alt(EditKey::right)},
        {"kHOM3", alt(EditKey::home)},
        {"kEND3", alt(EditKey::end)},
        {"kPRV3", alt(EditKey::page_up)},
        {"kNXT3", alt(EditKey::page_down)},
        {"kIC3", alt(EditKey::ins)},
        {"kDC3", alt(EditKey::del)},
        {"kUP", up},
        {"kDN", down},
        // The keypad's corners.
        {"ka1", home},
        {"ka3", page_up},
        {"kc1", end},
        {"kc3", page_down},
    };
    return kKeys;
}
