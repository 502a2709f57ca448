// The escape sequences of ECMA-48 as a terminal reads them: a CSI
// sequence's parameter bytes (30h-3Fh), then intermediates (20h-2Fh), then
// one final byte (40h-7Eh); a control string up to the string terminator
// (ESC \ or ST), an OSC string also up to BEL, as xterm takes it; any other
// ESC sequence's intermediates and one final byte (30h-7Eh).
#include "viewer/screens/escape_sequences.h"

#include "platform/system/unicode.h"

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kBell = 0x07;
// The C1 controls that begin something longer, as ESC and a letter give them.
constexpr unsigned char kDcs = 'P';
constexpr unsigned char kSos = 'X';
constexpr unsigned char kCsi = '[';
constexpr unsigned char kSt = '\\';
constexpr unsigned char kOsc = ']';
constexpr unsigned char kPm = '^';
constexpr unsigned char kApc = '_';
// A C1 control is its letter's byte + 40h: ESC [ is 9Bh.
constexpr unsigned char kC1Offset = 0x40;
constexpr unsigned char kFirstC1 = 0x80;
constexpr unsigned char kLastC1 = 0x9F;
constexpr unsigned char kUtf8C1Lead = 0xC2;

unsigned char byte_at(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// A sequence of these bytes that shows nothing and sets no looks.
EscapeSequence inert(size_t length) {
    return {length, false, {}};
}

bool in(unsigned char byte, unsigned char first, unsigned char last) {
    return byte >= first && byte <= last;
}

// The C1 control at the front of bytes as its letter (ESC's second byte),
// and the bytes it takes; 0 when there is none.
struct Control {
    unsigned char letter;
    size_t length;
};

Control control_at(std::string_view bytes, C1Controls c1) {
    const unsigned char first = byte_at(bytes, 0);
    if (first == kEsc) {
        if (bytes.size() < 2) return {0, 1};
        return {byte_at(bytes, 1), 2};
    }
    if (c1 != C1Controls::none && in(first, kFirstC1, kLastC1))
        return {static_cast<unsigned char>(first - kC1Offset), 1};
    if (c1 == C1Controls::utf8 && first == kUtf8C1Lead && bytes.size() >= 2 &&
        in(byte_at(bytes, 1), kFirstC1, kLastC1))
        return {static_cast<unsigned char>(byte_at(bytes, 1) - kC1Offset), 2};
    return {0, 0};
}

// The bytes of a UTF-8 character at the front of bytes, so that a string's
// end is never looked for inside one; 1 for anything else.
size_t character_length(std::string_view bytes, C1Controls c1) {
    if (c1 != C1Controls::utf8 || byte_at(bytes, 0) < 0x80) return 1;
    const Utf8Character character = utf8_decode(bytes.data(), bytes.size());
    return character.length > 0 ? static_cast<size_t>(character.length) : 1;
}

EscapeSequence csi(std::string_view bytes, size_t start) {
    size_t at = start;
    while (at < bytes.size() && in(byte_at(bytes, at), 0x30, 0x3F))
        ++at;
    const size_t parameters_end = at;
    while (at < bytes.size() && in(byte_at(bytes, at), 0x20, 0x2F))
        ++at;
    EscapeSequence sequence{at, false, bytes.substr(start, parameters_end - start)};
    if (at == bytes.size() || !in(byte_at(bytes, at), 0x40, 0x7E)) return sequence;
    sequence.length = at + 1;
    sequence.sgr = byte_at(bytes, at) == 'm' && at == parameters_end &&
                   sequence.parameters.find_first_not_of("0123456789;:") == std::string_view::npos;
    return sequence;
}

EscapeSequence control_string(std::string_view bytes, size_t start, bool bell_ends, C1Controls c1) {
    for (size_t at = start; at < bytes.size();) {
        if (bell_ends && byte_at(bytes, at) == kBell) return inert(at + 1);
        const Control control = control_at(bytes.substr(at), c1);
        if (control.length > 0 && control.letter == kSt) return inert(at + control.length);
        at += character_length(bytes.substr(at), c1);
    }
    return inert(bytes.size());
}

// ESC, intermediates and a final byte.
EscapeSequence other_escape(std::string_view bytes) {
    size_t at = 1;
    while (at < bytes.size() && in(byte_at(bytes, at), 0x20, 0x2F))
        ++at;
    if (at < bytes.size() && in(byte_at(bytes, at), 0x30, 0x7E)) ++at;
    return inert(at);
}

}  // namespace

EscapeSequence escape_at(std::string_view bytes, C1Controls c1) {
    if (bytes.empty()) return inert(0);
    const Control control = control_at(bytes, c1);
    if (control.length == 0) return inert(0);
    const bool escape = byte_at(bytes, 0) == kEsc;
    if (escape && control.length == 1) return inert(1);
    switch (control.letter) {
        case kCsi:
            return csi(bytes, control.length);
        case kOsc:
            return control_string(bytes, control.length, true, c1);
        case kDcs:
        case kSos:
        case kPm:
        case kApc:
            return control_string(bytes, control.length, false, c1);
        default:
            break;
    }
    // ESC and a byte of no sequence: the ESC alone.
    if (escape && !in(control.letter, 0x20, 0x7E)) return inert(1);
    return escape ? other_escape(bytes) : inert(control.length);
}
