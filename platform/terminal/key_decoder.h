// Terminal input to PC keys: bytes as they arrive, with the time they
// arrived, in; BiosKey values, as the BIOS keyboard read gives them, out,
// and the terminal's mouse reports (SGR, and the older X10 form) as the
// mouse driver keeps them.
//
// A lone ESC is the Escape key only once escape_delay_ms have passed without
// another byte; until then it may start a sequence (ESC [ A is Up) or an Alt
// key (ESC a is Alt-A). A sequence that never completes, or that is no key
// the PC has, is dropped whole; its bytes are never typed as text. In a
// UTF-8 locale a typed character becomes its code page 437 byte (scan code
// 0, as typed with Alt and the keypad); elsewhere input is read as Latin-1.
// The decoder keeps no clock: time is a parameter, so tests need no sleep.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/pc/platform.h"

enum class InputCharset { utf8, latin1 };

// What the terminal sent: a key, or a mouse report.
using TerminalInput = std::variant<BiosKey, MouseReport>;

// A sequence that the current terminal's terminfo names, and its key.
struct KeySequence {
    std::string bytes;
    BiosKey key;
};

class KeyDecoder {
  public:
    KeyDecoder(int escape_delay_ms, InputCharset charset,
               const std::vector<KeySequence>& terminal_keys = {});

    void feed(std::string_view bytes, int64_t now_ms);
    // The next whole key or mouse report, or nullopt until more bytes (or
    // time) arrive.
    std::optional<TerminalInput> next_input(int64_t now_ms);
    // The character beyond ASCII that the key last returned typed, or 0.
    char32_t typed_character() const { return typed_character_; }
    // How long the caller may wait for input before asking next_key again;
    // nullopt: as long as it likes (nothing is pending).
    std::optional<int> wait_limit_ms(int64_t now_ms) const;
    bool has_pending_bytes() const { return !pending_.empty(); }

  private:
    // What is left to drop of a sequence longer than any key's, which is
    // dropped as it comes, however it is split: its further parameter bytes
    // (until an intermediate byte), its intermediate bytes, its final byte.
    enum class Discarding { nothing, parameters, intermediates };

    // What the bytes at the front of pending_ make: length 0 while the key
    // is not complete; a length without a key or a report drops those bytes.
    struct Scan {
        size_t length = 0;
        std::optional<BiosKey> key;
        Discarding rest = Discarding::nothing;
        std::optional<MouseReport> mouse = std::nullopt;
        char32_t character = 0;
    };

    Scan scan(std::string_view bytes, bool timed_out) const;
    Scan scan_escape(std::string_view bytes, bool timed_out) const;
    Scan scan_csi(std::string_view bytes, bool timed_out, bool alt_prefix) const;
    Scan scan_ss3(std::string_view bytes, bool timed_out, bool alt_prefix) const;
    Scan scan_utf8(std::string_view bytes, bool timed_out) const;
    std::optional<BiosKey> terminal_key(std::string_view sequence) const;
    void drop_sequence_rest();

    int escape_delay_ms_;
    InputCharset charset_;
    std::map<std::string, BiosKey, std::less<>> terminal_keys_;
    std::string pending_;
    int64_t last_byte_ms_ = 0;
    Discarding discarding_ = Discarding::nothing;
    char32_t typed_character_ = 0;
};

// ESCDELAY in milliseconds when it holds a number from 0 to 10000, else 25.
int escape_delay_from(const char* escdelay);
