// The keys that terminals send as escape sequences, and what they mean on
// the PC keyboard.
//
// A sequence is CSI (ESC [) or SS3 (ESC O), then parameters (digits and
// semicolons, perhaps a private marker such as < or ?), then one final byte.
// What xterm, tmux and screen, rxvt and the Linux console send is read by
// its parts rather than listed byte for byte: the final byte or the number
// names the key (A Up, 5~ PgUp, P F1, 8^ rxvt's Ctrl-End), a second number
// the modifiers (2 Shift, 3 Alt, 5 Ctrl). Sequences that are no key (mouse
// and focus reports, pastes) give none, and so does anything unknown; mouse
// reports are read apart, into the mouse driver's reports.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/bios_keys.h"

struct EscapeSequence {
    char introducer = '[';  // '[' for CSI, 'O' for SS3
    std::string_view parameters;
    char final = 0;
};

// The key of a whole sequence; alt_prefix when an extra ESC came before it
// (rxvt's Alt with a cursor key).
std::optional<BiosKey> key_of_sequence(const EscapeSequence& sequence, bool alt_prefix = false);

// Alt with a printable ASCII character (ESC a from a terminal that sends Alt
// as an ESC prefix).
std::optional<BiosKey> alt_key_of_char(char ch);

// A key as CSI u and xterm's modifyOtherKeys report it: a character code and
// the modifier parameter (1 for none).
std::optional<BiosKey> key_of_modified_char(int code, int modifier_parameter);

// An SGR mouse report (CSI < button ; column ; row M, or m when a button
// is let go) as the mouse driver keeps it; nullopt for any other sequence,
// and for a report of motion, of a sideways wheel or of a further button.
std::optional<MouseReport> sgr_mouse_report(const EscapeSequence& sequence);
// The same for the three bytes after CSI M of an X10 report (each value
// plus 32), from a terminal that knows no SGR reports.
std::optional<MouseReport> x10_mouse_report(std::string_view bytes);

// A terminfo key capability and its key: the current terminal's own
// sequences come first, before the parts above are read.
struct TerminfoKey {
    const char* capability;
    BiosKey key;
};
std::span<const TerminfoKey> terminfo_keys();
