// Where each kind of escape sequence and control string ends, and which
// of them set looks.
#include "viewer/screens/escape_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Most inputs have an x after the sequence, so a length that runs too far shows.
struct EscapeCase {
    const char* name;
    std::string bytes;
    // How C1 controls are coded in the text: as two UTF-8 bytes, as one raw byte, or not at all,
    // as in code page 437, where 0x9B is a letter.
    C1Controls c1;
    // In bytes, with the introducer and the terminator counted; 0 means that no escape starts
    // here.
    size_t length;
    bool sgr;
    std::string parameters;
};

// "38:2::1:2:3" is 11 bytes, with ESC, [ and m 14. An m after a private mark or an intermediate
// sets no look. In OscKeepsCharactersWhole the 0x9C is the second byte of a character and must not
// end the string; the bell does, at 7. A sequence cut short takes what there is, but a control
// inside a CSI is left for the text. Literals are split where a hex escape would swallow the next
// digit or letter.
const EscapeCase kCases[] = {
    {"Sgr", "\x1B[1;31mx", C1Controls::none, 7, true, "1;31"},
    {"SgrWithColons", "\x1B[38:2::1:2:3mx", C1Controls::none, 14, true, "38:2::1:2:3"},
    {"PrivateModeIsNoSgr", "\x1B[?25mx", C1Controls::none, 6, false, "?25"},
    {"IntermediateMakesNoSgr", "\x1B[1 mx", C1Controls::none, 5, false, "1"},
    {"EraseInLine", "\x1B[Kx", C1Controls::none, 3, false, ""},
    {"C1CsiInUtf8",
     "\xC2\x9B"
     "4mx",
     C1Controls::utf8, 4, true, "4"},
    {"RawC1Csi",
     "\x9B"
     "4mx",
     C1Controls::raw_bytes, 3, true, "4"},
    {"RawC1InCodePage437IsALetter",
     "\x9B"
     "4mx",
     C1Controls::none, 0, false, ""},
    {"Utf8C1InCodePage437IsNone",
     "\xC2\x9B"
     "4mx",
     C1Controls::none, 0, false, ""},
    {"OscToBell", "\x1B]0;t\x07x", C1Controls::none, 6, false, ""},
    {"OscToSt", "\x1B]0;t\x1B\\x", C1Controls::none, 7, false, ""},
    {"OscToC1St", "\x1B]0;t\xC2\x9Cx", C1Controls::utf8, 7, false, ""},
    {"OscKeepsCharactersWhole", "\x1B]0;\xC3\x9C\x07x", C1Controls::utf8, 7, false, ""},
    {"DcsIgnoresBell",
     "\x1BPa\x07"
     "b\x1B\\x",
     C1Controls::none, 7, false, ""},
    {"StringCutShort", "\x1B_abc", C1Controls::none, 5, false, ""},
    {"CsiCutShort", "\x1B[12;", C1Controls::none, 5, false, "12;"},
    {"CsiEndsBeforeAControl", "\x1B[1\nx", C1Controls::none, 3, false, "1"},
    {"Charset", "\x1B(Bx", C1Controls::none, 3, false, ""},
    {"KeypadMode", "\x1B=x", C1Controls::none, 2, false, ""},
    {"EscAlone", "\x1B", C1Controls::none, 1, false, ""},
    {"EscBeforeAControl", "\x1B\tx", C1Controls::none, 1, false, ""},
    {"OtherC1InUtf8", "\xC2\x85x", C1Controls::utf8, 2, false, ""},
    {"NoEscape", "abc", C1Controls::utf8, 0, false, ""},
};

class EscapeSequences : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeSequences, EndWhereATerminalEndsThem) {
    const EscapeCase& given = GetParam();
    const EscapeSequence escape = escape_at(given.bytes, given.c1);
    EXPECT_EQ(escape.length, given.length);
    EXPECT_EQ(escape.sgr, given.sgr);
    // Without an escape the parameters mean nothing, so they are compared just where a length is
    // expected.
    if (given.length > 0) {
        EXPECT_EQ(escape.parameters, given.parameters);
    }
}

// Each case's name becomes part of its test's name and must be unique.
INSTANTIATE_TEST_SUITE_P(Table, EscapeSequences, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
