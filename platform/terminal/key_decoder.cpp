// The key decoder: the bytes at the front of the input make one key, part of
// one (wait), or nothing that the PC has (drop them).
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/pc/bios_keys.h"
#include "platform/pc/cp437.h"
#include "platform/terminal/escape_keys.h"

namespace {

constexpr char kEsc = '\x1B';
constexpr int kDefaultEscapeDelayMs = 25;
constexpr int kLongestEscapeDelayMs = 10000;
// No key's sequence is longer; more bytes without an end are no key.
constexpr size_t kLongestSequence = 32;

bool is_parameter(char ch) {
    return ch >= 0x30 && ch <= 0x3F;
}
// '$' would be an intermediate byte, but rxvt ends Shift keys with it.
bool is_intermediate(char ch) {
    return ch >= 0x20 && ch <= 0x2F && ch != '$';
}
bool is_final(char ch) {
    return (ch >= 0x40 && ch <= 0x7E) || ch == '$';
}

std::optional<BiosKey> control_key(uint8_t byte) {
    if (byte == 0x00) return bios_keys::ctrl_2;
    // Terminals send DEL or BS for Backspace, as they are set up.
    if (byte == 0x7F || byte == 0x08) return bios_keys::backspace;
    return bios_key_for_char(byte);
}

std::optional<BiosKey> alt_control_key(uint8_t byte) {
    if (byte == 0x0D) return bios_keys::alt_enter;
    if (byte == 0x7F || byte == 0x08) return bios_keys::alt_backspace;
    if (byte == 0x09) return bios_keys::alt_tab;
    return std::nullopt;
}

// The length of the UTF-8 character that starts with this byte, or 0 for a
// byte that starts none.
size_t utf8_length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// A typed character beyond ASCII: its code page 437 byte, or none.
BiosKey key_typing(char32_t character) {
    return BiosKey{0, cp437_byte_for(character).value_or(0)};
}

}  // namespace

KeyDecoder::KeyDecoder(int escape_delay_ms, InputCharset charset,
                       const std::vector<KeySequence>& terminal_keys)
    : escape_delay_ms_(escape_delay_ms), charset_(charset) {
    for (const KeySequence& sequence : terminal_keys) {
        // Single bytes keep their own meaning (a terminfo that calls ^H Left
        // would take Backspace away).
        if (sequence.bytes.size() >= 2 && sequence.bytes[0] == kEsc)
            terminal_keys_.emplace(sequence.bytes, sequence.key);
    }
}

void KeyDecoder::feed(std::string_view bytes, int64_t now_ms) {
    if (bytes.empty()) return;
    // After a pause of the escape delay no sequence goes on.
    if (now_ms - last_byte_ms_ >= escape_delay_ms_) discarding_ = Discarding::nothing;
    pending_.append(bytes);
    last_byte_ms_ = now_ms;
}

std::optional<TerminalInput> KeyDecoder::next_input(int64_t now_ms) {
    bool timed_out = now_ms - last_byte_ms_ >= escape_delay_ms_;
    while (!pending_.empty()) {
        if (discarding_ != Discarding::nothing) {
            drop_sequence_rest();
            continue;
        }
        Scan found = scan(pending_, timed_out);
        if (found.length == 0) return std::nullopt;
        pending_.erase(0, found.length);
        discarding_ = found.rest;
        typed_character_ = found.character;
        if (found.key) return *found.key;
        if (found.mouse) return *found.mouse;
    }
    return std::nullopt;
}

void KeyDecoder::drop_sequence_rest() {
    size_t at = 0;
    if (discarding_ == Discarding::parameters) {
        while (at < pending_.size() && is_parameter(pending_[at]))
            ++at;
    }
    size_t intermediates_from = at;
    while (at < pending_.size() && is_intermediate(pending_[at]))
        ++at;
    if (at > intermediates_from) discarding_ = Discarding::intermediates;
    if (at < pending_.size()) {
        if (is_final(pending_[at])) ++at;
        discarding_ = Discarding::nothing;
    }
    pending_.erase(0, at);
}

std::optional<int> KeyDecoder::wait_limit_ms(int64_t now_ms) const {
    if (pending_.empty()) return std::nullopt;
    int64_t left = escape_delay_ms_ - (now_ms - last_byte_ms_);
    return static_cast<int>(std::clamp<int64_t>(left, 0, escape_delay_ms_));
}

KeyDecoder::Scan KeyDecoder::scan(std::string_view bytes, bool timed_out) const {
    auto lead = static_cast<uint8_t>(bytes[0]);
    if (lead == kEsc) return scan_escape(bytes, timed_out);
    if (lead < 0x80) return {1, control_key(lead)};
    if (charset_ == InputCharset::utf8) return scan_utf8(bytes, timed_out);
    // Latin-1: the byte is the character; C1 controls are no keys.
    if (lead < 0xA0) return {1, std::nullopt};
    return {1, key_typing(lead), Discarding::nothing, std::nullopt, lead};
}

KeyDecoder::Scan KeyDecoder::scan_escape(std::string_view bytes, bool timed_out) const {
    if (bytes.size() == 1) return timed_out ? Scan{1, bios_keys::esc} : Scan{};
    char second = bytes[1];
    if (second == '[') return scan_csi(bytes, timed_out, false);
    if (second == 'O') return scan_ss3(bytes, timed_out, false);
    if (second == kEsc) {
        // ESC ESC [ A: rxvt's Alt-Up. Any other ESC ESC is two Escapes.
        if (bytes.size() == 2) return timed_out ? Scan{1, bios_keys::esc} : Scan{};
        if (bytes[2] != '[' && bytes[2] != 'O') return {1, bios_keys::esc};
        Scan inner = bytes[2] == '[' ? scan_csi(bytes.substr(1), timed_out, true)
                                     : scan_ss3(bytes.substr(1), timed_out, true);
        if (inner.length == 0) return {};
        return {inner.length + 1, inner.key, inner.rest};
    }
    if (auto key = terminal_key(bytes.substr(0, 2))) return {2, key};
    auto byte = static_cast<uint8_t>(second);
    if (byte < 0x20 || byte == 0x7F) return {2, alt_control_key(byte)};
    if (byte < 0x80) return {2, alt_key_of_char(second)};
    // Alt with a character beyond ASCII: no PC key.
    if (charset_ == InputCharset::latin1) return {2, std::nullopt};
    Scan character = scan_utf8(bytes.substr(1), timed_out);
    if (character.length == 0) return {};
    return {character.length + 1, std::nullopt};
}

KeyDecoder::Scan KeyDecoder::scan_csi(std::string_view bytes, bool timed_out,
                                      bool alt_prefix) const {
    if (bytes.size() == 2) {
        if (!timed_out) return {};
        return {2, alt_prefix ? std::nullopt : alt_key_of_char('[')};
    }
    // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
    if (bytes[2] == '[') {
        if (bytes.size() < 4) return timed_out ? Scan{bytes.size(), std::nullopt} : Scan{};
        char letter = bytes[3];
        if (letter < 'A' || letter > 'E') return {4, std::nullopt};
        KeyModifier modifier = alt_prefix ? KeyModifier::alt : KeyModifier::none;
        return {4, bios_function_key(letter - 'A' + 1, modifier)};
    }
    // An X10 mouse report: ESC [ M and three bytes of button and position.
    if (bytes[2] == 'M') {
        constexpr size_t kMouseReport = 6;
        if (bytes.size() < kMouseReport)
            return timed_out ? Scan{bytes.size(), std::nullopt} : Scan{};
        return {kMouseReport, std::nullopt, Discarding::nothing,
                x10_mouse_report(bytes.substr(3, 3))};
    }
    size_t at = 2;
    while (at < bytes.size() && is_parameter(bytes[at]))
        ++at;
    size_t parameters_end = at;
    while (at < bytes.size() && is_intermediate(bytes[at]))
        ++at;
    bool too_long = at > kLongestSequence;
    if (at == bytes.size()) {
        if (timed_out) return {bytes.size(), std::nullopt};
        if (!too_long) return {};
        bool in_parameters = parameters_end == at;
        return {at, std::nullopt,
                in_parameters ? Discarding::parameters : Discarding::intermediates};
    }
    if (!is_final(bytes[at])) return {at, std::nullopt};
    size_t length = at + 1;
    // Dropped whole, as it is when it comes in pieces.
    if (too_long) return {length, std::nullopt};
    if (!alt_prefix) {
        if (auto key = terminal_key(bytes.substr(0, length))) return {length, key};
    }
    if (parameters_end != at) return {length, std::nullopt};
    EscapeSequence sequence{'[', bytes.substr(2, parameters_end - 2), bytes[at]};
    if (!alt_prefix) {
        if (auto report = sgr_mouse_report(sequence))
            return {length, std::nullopt, Discarding::nothing, report};
    }
    return {length, key_of_sequence(sequence, alt_prefix)};
}

KeyDecoder::Scan KeyDecoder::scan_ss3(std::string_view bytes, bool timed_out,
                                      bool alt_prefix) const {
    if (bytes.size() == 2) {
        if (!timed_out) return {};
        return {2, alt_prefix ? std::nullopt : alt_key_of_char('O')};
    }
    size_t at = 2;
    while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';'))
        ++at;
    if (at == bytes.size()) return timed_out ? Scan{bytes.size(), std::nullopt} : Scan{};
    if (bytes[at] < 0x40 || bytes[at] > 0x7E) return {at, std::nullopt};
    size_t length = at + 1;
    if (!alt_prefix) {
        if (auto key = terminal_key(bytes.substr(0, length))) return {length, key};
    }
    EscapeSequence sequence{'O', bytes.substr(2, at - 2), bytes[at]};
    return {length, key_of_sequence(sequence, alt_prefix)};
}

KeyDecoder::Scan KeyDecoder::scan_utf8(std::string_view bytes, bool timed_out) const {
    auto lead = static_cast<uint8_t>(bytes[0]);
    size_t length = utf8_length(lead);
    if (length == 0) return {1, std::nullopt};
    char32_t code_point = lead & (0x7F >> length);
    for (size_t at = 1; at < length; ++at) {
        if (at == bytes.size()) return timed_out ? Scan{at, std::nullopt} : Scan{};
        auto next = static_cast<uint8_t>(bytes[at]);
        // A broken character: drop what came of it and read on from here.
        if ((next & 0xC0) != 0x80) return {at, std::nullopt};
        code_point = (code_point << 6) | (next & 0x3F);
    }
    // U+0080 to U+009F are the C1 controls, no characters.
    if (code_point < 0xA0) return {length, std::nullopt};
    return {length, key_typing(code_point), Discarding::nothing, std::nullopt, code_point};
}

std::optional<BiosKey> KeyDecoder::terminal_key(std::string_view sequence) const {
    auto found = terminal_keys_.find(sequence);
    if (found == terminal_keys_.end()) return std::nullopt;
    return found->second;
}

int escape_delay_from(const char* escdelay) {
    if (escdelay == nullptr) return kDefaultEscapeDelayMs;
    int value = 0;
    const char* end = escdelay + std::strlen(escdelay);
    auto [rest, error] = std::from_chars(escdelay, end, value);
    if (error != std::errc{} || rest != end || rest == escdelay || value < 0 ||
        value > kLongestEscapeDelayMs) {
        return kDefaultEscapeDelayMs;
    }
    return value;
}
