// The escape sequences and control functions in a line's text, which
// programs write for a terminal to act on: CSI sequences (SGR colours among
// them, erase, cursor moves, modes), OSC strings (titles, the clipboard,
// hyperlinks), DCS, SOS, PM and APC strings, the other ESC sequences and
// the C1 controls, as ESC and a letter, as the C1 character in UTF-8, or
// as a raw byte where that byte is no character.
//
// A line shows each as nothing and never sends it on: only SGR gives the
// text after it looks (text_looks.h). A sequence that the line's end cuts
// short ends there; a byte that cannot be in it ends it before that byte.
#pragma once

#include <cstddef>
#include <string_view>

struct EscapeSequence {
    size_t length = 0;            // 0: the bytes start none
    bool sgr = false;             // CSI ... m: select graphic rendition
    std::string_view parameters;  // of a CSI sequence
};

// Where a line's text has C1 controls beside ESC and a letter: nowhere (code
// page 437, whose bytes 80h-9Fh are letters), as raw bytes 80h-9Fh, or in
// UTF-8, as the characters U+0080-U+009F and as the raw bytes, which start
// no character there.
enum class C1Controls { none, raw_bytes, utf8 };

// The sequence or control at the front of bytes.
EscapeSequence escape_at(std::string_view bytes, C1Controls c1);
