// The key decoder driven with bytes and times, as terminals send them, and
// with input that no terminal key makes: whatever pieces the bytes come in,
// within the escape delay, the keys are those of the whole.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BiosKey,
// outside the unnamed one below. The casts make both fields print as numbers, which keeps control
// characters out of the test log.
void PrintTo(const BiosKey& key, std::ostream* out) {
    *out << "{scan " << int(key.scan) << ", ch " << int(key.ch) << "}";
}

namespace {

using namespace bios_keys;
using namespace std::string_literals;

// Tests that read at 1000 after feeding at 0 are far past this delay, so nothing in them is still
// waiting for more bytes.
constexpr int kDelayMs = 25;

// The next key, past any mouse report.
std::optional<BiosKey> next_key(KeyDecoder& decoder, int64_t now_ms) {
    // The decoder gives keys and mouse reports through one queue. Reports are taken and thrown
    // away until a key comes, so a test that counts on a report must call next_input itself.
    while (auto input = decoder.next_input(now_ms)) {
        if (const auto* key = std::get_if<BiosKey>(&*input)) return *key;
    }
    return std::nullopt;
}

// Every key that the bytes make once the ESC delay is over.
std::vector<BiosKey> decode(const std::string& bytes, InputCharset charset = InputCharset::utf8,
                            const std::vector<KeySequence>& terminal_keys = {}) {
    // The bytes arrive at once at time 0 and are read at 1000. A sequence left open at the end is
    // therefore settled by the delay: it becomes a key or is dropped, but never stays pending.
    KeyDecoder decoder(kDelayMs, charset, terminal_keys);
    decoder.feed(bytes, 0);
    std::vector<BiosKey> keys;
    while (auto key = next_key(decoder, 1000))
        keys.push_back(*key);
    return keys;
}

struct SequenceCase {
    const char* terminal;
    // A std::string and not a C string, because one row holds a NUL byte, which would end a C
    // string before its first character.
    std::string bytes;
    BiosKey key;
};

// Names a failing row by its terminal and its bytes in escaped form, so that an ESC is not sent
// raw to the terminal showing the test log.
void PrintTo(const SequenceCase& row, std::ostream* out) {
    *out << row.terminal << " " << testing::PrintToString(row.bytes);
}

class KeySequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, DecodesToTheBiosKey) {
    const SequenceCase& row = GetParam();
    std::vector<BiosKey> keys = decode(row.bytes);
    // Must be an ASSERT: with no key decoded, keys[0] below would read past the end. It also
    // catches a sequence that gives its key and then leaks its tail as typed characters.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].scan, row.key.scan);
    EXPECT_EQ(keys[0].ch, row.key.ch);
}

// These keys are built from a number or direction and a modifier. In the xterm rows below, the
// parameter after the semicolon carries that modifier: 2 is Shift, 3 is Alt and 5 is Ctrl, so
// "1;2P" is Shift-F1, "24;3~" is Alt-F12 and "15;5~" is Ctrl-F5.
const BiosKey kShiftF1 = bios_function_key(1, KeyModifier::shift);
const BiosKey kCtrlF5 = bios_function_key(5, KeyModifier::ctrl);
const BiosKey kAltF12 = bios_function_key(12, KeyModifier::alt);
const BiosKey kCtrlUp = bios_edit_key(EditKey::up, KeyModifier::ctrl);
const BiosKey kAltDown = bios_edit_key(EditKey::down, KeyModifier::alt);
const BiosKey kAltUp = bios_edit_key(EditKey::up, KeyModifier::alt);

// rxvt marks Ctrl with a final ^ and Shift with $. Shift makes no difference to Home and End,
// which give the plain key. Literals such as "\x1b" "a" are split because a hex escape takes all
// hex digits after it, so "\x1ba" would be one wrong escape. "\0"s needs its suffix to keep the
// NUL. Non-ASCII characters come with scan 0 and their code page 437 byte, for example é as 82h.
INSTANTIATE_TEST_SUITE_P(
    Terminals, KeySequences,
    testing::Values(
        // Cursor keys in normal and application mode.
        SequenceCase{"xterm", "\x1b[A", up}, SequenceCase{"xterm", "\x1b[B", down},
        SequenceCase{"xterm", "\x1b[C", right}, SequenceCase{"xterm", "\x1b[D", left},
        SequenceCase{"xterm app", "\x1bOA", up}, SequenceCase{"xterm app", "\x1bOD", left},
        // Home and End in their many forms.
        SequenceCase{"vt220", "\x1b[1~", home}, SequenceCase{"xterm", "\x1b[H", home},
        SequenceCase{"xterm app", "\x1bOH", home}, SequenceCase{"rxvt", "\x1b[7~", home},
        SequenceCase{"vt220", "\x1b[4~", end}, SequenceCase{"xterm", "\x1b[F", end},
        SequenceCase{"xterm app", "\x1bOF", end}, SequenceCase{"rxvt", "\x1b[8~", end},
        SequenceCase{"vt220", "\x1b[5~", page_up}, SequenceCase{"vt220", "\x1b[6~", page_down},
        SequenceCase{"vt220", "\x1b[2~", ins}, SequenceCase{"vt220", "\x1b[3~", del},
        // Ctrl-End and friends.
        SequenceCase{"xterm", "\x1b[1;5F", ctrl_end}, SequenceCase{"rxvt", "\x1b[8^", ctrl_end},
        SequenceCase{"vt220 mod", "\x1b[4;5~", ctrl_end},
        SequenceCase{"old xterm", "\x1bO5F", ctrl_end},
        SequenceCase{"xterm", "\x1b[1;5H", ctrl_home},
        SequenceCase{"xterm", "\x1b[1;5D", ctrl_left},
        SequenceCase{"xterm", "\x1b[1;5C", ctrl_right}, SequenceCase{"xterm", "\x1b[1;5A", kCtrlUp},
        SequenceCase{"xterm", "\x1b[5;5~", ctrl_page_up},
        SequenceCase{"xterm", "\x1b[6;5~", ctrl_page_down}, SequenceCase{"rxvt", "\x1bOa", kCtrlUp},
        SequenceCase{"xterm", "\x1b[1;3B", kAltDown}, SequenceCase{"rxvt", "\x1b\x1b[A", kAltUp},
        SequenceCase{"xterm", "\x1b[1;2H", home}, SequenceCase{"rxvt", "\x1b[8$", end},
        // Function keys.
        SequenceCase{"xterm", "\x1bOP", f1}, SequenceCase{"xterm", "\x1bOS", f4},
        SequenceCase{"vt220", "\x1b[11~", f1}, SequenceCase{"vt220", "\x1b[15~", f5},
        SequenceCase{"vt220", "\x1b[17~", f6}, SequenceCase{"vt220", "\x1b[21~", f10},
        SequenceCase{"vt220", "\x1b[23~", f11}, SequenceCase{"vt220", "\x1b[24~", f12},
        SequenceCase{"linux", "\x1b[[A", f1}, SequenceCase{"linux", "\x1b[[E", f5},
        SequenceCase{"xterm", "\x1b[1;2P", kShiftF1}, SequenceCase{"xterm", "\x1b[15;5~", kCtrlF5},
        SequenceCase{"xterm", "\x1b[24;3~", kAltF12},
        // Tab, Enter, Backspace and their modified forms.
        SequenceCase{"any", "\t", tab}, SequenceCase{"xterm", "\x1b[Z", shift_tab},
        SequenceCase{"any", "\r", enter}, SequenceCase{"xterm", "\x1b[27;5;13~", ctrl_enter},
        SequenceCase{"kitty", "\x1b[13;5u", ctrl_enter}, SequenceCase{"any", "\x7f", backspace},
        SequenceCase{"any", "\x08", backspace}, SequenceCase{"keypad", "\x1bOM", enter},
        // Alt as an ESC prefix, Ctrl letters.
        SequenceCase{"meta",
                     "\x1b"
                     "a",
                     BiosKey{0x1E, 0}},
        SequenceCase{"meta", "\x1bi", alt_i}, SequenceCase{"meta", "\x1bI", alt_i},
        SequenceCase{"meta", "\x1bg", alt_g}, SequenceCase{"meta", "\x1bt", alt_t},
        SequenceCase{"meta", "\x1bu", alt_u}, SequenceCase{"meta", "\x1bp", alt_p},
        SequenceCase{"meta",
                     "\x1b"
                     "1",
                     BiosKey{0x78, 0}},
        SequenceCase{"meta", "\x1b\r", alt_enter}, SequenceCase{"any", "\x01", BiosKey{0x1E, 0x01}},
        SequenceCase{"any", "\x1a", BiosKey{0x2C, 0x1A}}, SequenceCase{"any", "\0"s, ctrl_2},
        // Typed characters.
        SequenceCase{"any", "P", BiosKey{0x19, 'P'}}, SequenceCase{"any", "p", BiosKey{0x19, 'p'}},
        SequenceCase{"utf8", "\xc3\xa9", BiosKey{0, 0x82}},
        SequenceCase{"utf8", "\xe2\x96\x91", BiosKey{0, 0xB0}},
        SequenceCase{"utf8", "\xc2\xa0", BiosKey{0, 0xFF}}));

// ESC is fed at 100. At 124 it may still begin a sequence, so there is no key; at 125 the delay is
// over and it is Escape.
TEST(KeyDecoder, EscapeAloneIsTheEscapeKeyOnlyAfterTheDelay) {
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    decoder.feed("\x1b", 100);
    EXPECT_FALSE(next_key(decoder, 100 + kDelayMs - 1));
    // At 110, 10 of the 25 ms have passed, so the caller may sleep for 15 at most before asking
    // again. Sleeping longer would make the Escape key feel late.
    EXPECT_EQ(decoder.wait_limit_ms(110), kDelayMs - 10);
    EXPECT_EQ(next_key(decoder, 100 + kDelayMs), esc);
    // With nothing pending there is no limit at all, and the caller can wait for input without
    // waking up.
    EXPECT_FALSE(decoder.wait_limit_ms(200));
}

// The last piece comes 30 ms after the ESC, more than the delay, but 20 ms after the piece before
// it. Timing from the ESC would break the sequence apart.
TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheDelayIsOneKey) {
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    decoder.feed("\x1b", 0);
    EXPECT_FALSE(next_key(decoder, 10));
    decoder.feed("[1;", 10);
    EXPECT_FALSE(next_key(decoder, 20));
    // The delay counts from the last byte, so a slow line does not break it.
    decoder.feed("5F", 30);
    // The final byte completes the sequence, so the key is there at the same moment, without
    // waiting for the delay.
    EXPECT_EQ(next_key(decoder, 30), ctrl_end);
    EXPECT_FALSE(decoder.has_pending_bytes());
}

// Read together, ESC and i are Alt-I. Here the ESC has already been given out at 25, so the i at
// 100 must come as a plain letter, with its character and not 0.
TEST(KeyDecoder, EscapeThenLetterAfterTheDelayIsEscapeThenTheLetter) {
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    decoder.feed("\x1b", 0);
    EXPECT_EQ(next_key(decoder, kDelayMs), esc);
    decoder.feed("i", 100);
    EXPECT_EQ(next_key(decoder, 100), (BiosKey{0x17, 'i'}));
}

// A second ESC does not make an Alt key of the first. The pair can still open a sequence, as ESC
// ESC [ A does for Alt-Up, so the decoder has to look further before it settles on two keys.
TEST(KeyDecoder, TwoEscapesAreTwoEscapeKeys) {
    EXPECT_EQ(decode("\x1b\x1b"), (std::vector<BiosKey>{esc, esc}));
}

// One call gives one key and leaves the rest in place. The q right after a sequence checks that a
// sequence ends at its final byte and takes nothing more.
TEST(KeyDecoder, KeysTypedAheadComeOutInOrder) {
    EXPECT_EQ(decode("\x1b[B\x1b[Bq\x1bOP\r"),
              (std::vector<BiosKey>{down, down, BiosKey{0x10, 'q'}, f1, enter}));
}

// Each row is tried alone, where it must give nothing, and then with Up behind it, where Up must
// be the sole key. The second try catches dropping too much: after "\x1b[1;5" or a lone \xc3 the
// next ESC breaks off the old input and has to be kept as the start of the new.
TEST(KeyDecoder, UnknownAndNonKeySequencesAreDroppedWhole) {
    struct Row {
        const char* what;
        std::string bytes;
    };
    const Row rows[] = {
        {"unknown number", "\x1b[99~"},
        {"unknown final", "\x1b[1;5Y"},
        {"focus in", "\x1b[I"},
        {"focus out", "\x1b[O"},
        {"bracketed paste start", "\x1b[200~"},
        {"cursor position report", "\x1b[24;80R"},
        {"intermediate byte", "\x1b[2 q"},
        {"over-long", "\x1b[" + std::string(40, '1')},
        {"never finished", "\x1b[1;5"},
        {"C1 control", "\xc2\x9b"},
        {"broken UTF-8", "\xc3"},
        {"stray continuation byte", "\x80"},
        {"Alt with a non-ASCII character", "\x1b\xc3\xa9"},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(decode(row.bytes).empty()) << row.what;
        // Whatever follows is read as it is.
        EXPECT_EQ(decode(row.bytes + "\x1b[A"), std::vector<BiosKey>{up}) << row.what;
    }
}

// Like decode, but keeps mouse reports, so that their order among the keys can be checked.
std::vector<TerminalInput> decode_inputs(const std::string& bytes) {
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    decoder.feed(bytes, 0);
    std::vector<TerminalInput> inputs;
    while (auto input = decoder.next_input(1000))
        inputs.push_back(*input);
    return inputs;
}

struct MouseCase {
    const char* what;
    std::string bytes;
    // The fields are button, pressed, row and column, with the position counted from 0. Terminals
    // send the column first and count from 1.
    MouseReport report;
};

// "\x1b[<0;12;5M" is column 12, row 5, stored as row 4, column 11. Modifiers are added to the
// button number and must be taken off: 18 is 16 for Ctrl plus 2, 69 is 64 plus 4 for Shift plus 1.
// Column 300 is held at 255. X10 bytes are offset by 32: in "a+&", 97 gives 65, wheel down, 43
// gives column 11 and 38 gives row 6, stored as 10 and 5.
TEST(KeyDecoderMouse, ReportsComeOutAsTheMouseDriverKeepsThem) {
    using enum MouseButton;
    const MouseCase rows[] = {
        {"SGR press", "\x1b[<0;12;5M", {left, true, 4, 11}},
        {"SGR release", "\x1b[<0;12;5m", {left, false, 4, 11}},
        {"SGR middle", "\x1b[<1;1;1M", {middle, true, 0, 0}},
        {"SGR right with Ctrl", "\x1b[<18;3;2M", {right, true, 1, 2}},
        {"SGR wheel up", "\x1b[<64;40;10M", {wheel_up, true, 9, 39}},
        {"SGR wheel down with Shift", "\x1b[<69;40;10M", {wheel_down, true, 9, 39}},
        {"SGR beyond column 256", "\x1b[<0;300;2M", {left, true, 1, 255}},
        {"X10 press", "\x1b[M !!", {left, true, 0, 0}},
        {"X10 wheel down", "\x1b[Ma+&", {wheel_down, true, 5, 10}},
    };
    // The X10 form has no final byte, just three bytes after the M. Reading one too few or too
    // many would show in the q that follows.
    for (const MouseCase& row : rows) {
        // A key after the report comes after it.
        const std::vector<TerminalInput> inputs = decode_inputs(row.bytes + "q");
        ASSERT_EQ(inputs.size(), 2u) << row.what;
        EXPECT_EQ(inputs[0], TerminalInput(row.report)) << row.what;
        EXPECT_EQ(inputs[1], TerminalInput(BiosKey{0x10, 'q'})) << row.what;
    }
}

// The numbers are read as above: 32 added marks motion, 66 is a wheel direction with no button
// here, and '#' in X10 is 35 less 32, or 3, a release that does not say of which button. Column 0
// cannot be, since columns count from 1. Such reports must still be consumed to their end, or
// their digits would turn up as typed keys.
TEST(KeyDecoderMouse, WhatTheViewerHasNoUseForGivesNothing) {
    const std::pair<const char*, std::string> rows[] = {
        {"motion", "\x1b[<32;5;5M"},         {"sideways wheel", "\x1b[<66;5;5M"},
        {"a wheel let go", "\x1b[<64;5;5m"}, {"a further button", "\x1b[<128;5;5M"},
        {"column 0", "\x1b[<0;0;5M"},        {"two numbers", "\x1b[<0;5M"},
        {"X10 release", "\x1b[M#!!"},
    };
    for (const auto& [what, bytes] : rows) {
        EXPECT_TRUE(decode_inputs(bytes).empty()) << what;
        EXPECT_EQ(decode(bytes + "\x1b[A"), std::vector<BiosKey>{up}) << what;
    }
}

// The cut falls right after a digit, where "7" could still become a longer number. The decoder
// must wait instead of reporting, then give column 7 and row 3 as 6 and 2.
TEST(KeyDecoderMouse, AReportCutByAReadIsWhole) {
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    decoder.feed("\x1b[<0;7", 0);
    EXPECT_FALSE(decoder.next_input(1).has_value());
    decoder.feed(";3M", 2);
    EXPECT_EQ(decoder.next_input(3), TerminalInput(MouseReport{MouseButton::left, true, 2, 6}));
}

// \xc3 promises a continuation byte, which 'a' is not. The lead byte is lost, but the 'a' is a key
// of its own and must not go with it.
TEST(KeyDecoder, BrokenUtf8KeepsTheByteThatBrokeIt) {
    EXPECT_EQ(decode("\xc3"
                     "a"),
              (std::vector<BiosKey>{BiosKey{0x1E, 'a'}}));
}

// The one byte E9h is é here, while in UTF-8 it would be the start of a longer character. 9Bh lies
// in the range of C1 controls, 80h to 9Fh, and gives no key.
TEST(KeyDecoder, Latin1LocaleReadsBytesAsLatin1Characters) {
    EXPECT_EQ(decode("\xe9", InputCharset::latin1), (std::vector<BiosKey>{BiosKey{0, 0x82}}));
    EXPECT_TRUE(decode("\x9b", InputCharset::latin1).empty());
}

// Each typed character beyond ASCII, and which key it came as.
std::vector<std::pair<BiosKey, char32_t>> typed(const std::string& bytes, InputCharset charset) {
    // typed_character() takes no key as argument and speaks of the last one given out, so it is
    // asked before the next key is taken.
    KeyDecoder decoder(kDelayMs, charset);
    decoder.feed(bytes, 0);
    std::vector<std::pair<BiosKey, char32_t>> keys;
    while (auto key = next_key(decoder, 1000))
        keys.emplace_back(*key, decoder.typed_character());
    return keys;
}

// A character without a code page 437 byte comes as a key with scan 0 and ch 0. Several characters
// share that key, so the code point is the one thing that tells them apart. For plain ASCII such
// as x the code point is 0, and the key's ch is to be used.
TEST(KeyDecoder, TypedCharactersBeyondAsciiComeWithTheirCodePoints) {
    using Typed = std::vector<std::pair<BiosKey, char32_t>>;
    // é has a code page 437 byte; 中 and ő have none.
    EXPECT_EQ(typed("\xc3\xa9\xe4\xb8\xad\xc5\x91x", InputCharset::utf8),
              (Typed{{BiosKey{0, 0x82}, U'\u00E9'},
                     {BiosKey{0, 0}, U'\u4E2D'},
                     {BiosKey{0, 0}, U'\u0151'},
                     {BiosKey{0x2D, 'x'}, 0}}));
    // Latin-1: each byte from A0h up is its character; a UTF-8 terminal's é
    // comes as the two characters of its bytes, which name the same file.
    EXPECT_EQ(typed("\xc3\xa9", InputCharset::latin1),
              (Typed{{BiosKey{0, 0}, U'\u00C3'}, {BiosKey{0, 0}, U'\u00A9'}}));
}

// The same "\x1b[99~" is dropped as unknown when no table is given, and ESC A would be Alt-A. The
// table is thus asked before the built-in rules, except for its one-byte entry, which is passed
// over.
TEST(KeyDecoder, TerminfoSequencesComeFirst) {
    // A terminal whose terminfo gives F1 an unusual sequence, and one that
    // says ESC A is Up (as a VT52 does).
    std::vector<KeySequence> terminal = {{"\x1b[99~", f1},
                                         {"\x1b"
                                          "A",
                                          up},
                                         {"\b", left}};
    EXPECT_EQ(decode("\x1b[99~", InputCharset::utf8, terminal), std::vector<BiosKey>{f1});
    EXPECT_EQ(decode("\x1b"
                     "A",
                     InputCharset::utf8, terminal),
              std::vector<BiosKey>{up});
    // Single bytes keep their meaning: ^H stays Backspace.
    EXPECT_EQ(decode("\b", InputCharset::utf8, terminal), std::vector<BiosKey>{backspace});
}

// The bytes are those that open real sequences, so the meaning can be settled only by the delay.
// "\x1b[[" is how the Linux console's function keys begin, and it is too long to be an Alt key.
TEST(KeyDecoder, IncompleteSequencesAfterTheDelay) {
    // ESC [ and ESC O that stop there are Alt with that character; a
    // longer incomplete sequence is dropped.
    EXPECT_EQ(decode("\x1bO"), (std::vector<BiosKey>{BiosKey{0x18, 0}}));
    EXPECT_EQ(decode("\x1b["), (std::vector<BiosKey>{BiosKey{0x1A, 0}}));
    EXPECT_TRUE(decode("\x1b[[").empty());
}

// A value that is not a whole number in range is refused altogether and gives the default 25:
// "10ms" is not read as 10, and "99999" is not cut down to a maximum. "0" is in range and means no
// waiting.
TEST(KeyDecoder, EscapeDelayComesFromEscdelay) {
    EXPECT_EQ(escape_delay_from(nullptr), 25);
    EXPECT_EQ(escape_delay_from("100"), 100);
    EXPECT_EQ(escape_delay_from("0"), 0);
    for (const char* bad : {"", "x", "10ms", "-5", "99999"})
        EXPECT_EQ(escape_delay_from(bad), 25) << bad;
}

// Feeds the pieces 1 ms apart, taking keys after each, then lets the delay pass.
std::vector<BiosKey> decode_in_pieces(const std::vector<std::string>& pieces) {
    // Six pieces, for example, would arrive at 1 to 6, well within 25 ms of each other, so no
    // pause can end a sequence between them. Keys are taken after each piece, which makes the
    // decoder act on partial input as it would in real reading.
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    std::vector<BiosKey> keys;
    int64_t now_ms = 0;
    const auto take_keys = [&] {
        while (auto key = next_key(decoder, now_ms))
            keys.push_back(*key);
    };
    for (const std::string& piece : pieces) {
        decoder.feed(piece, ++now_ms);
        take_keys();
    }
    // The delay counts from the last feed, so adding it to that time lands exactly on the moment
    // when pending bytes are settled.
    now_ms += kDelayMs;
    take_keys();
    // Dropped bytes must be gone, too. If some were left, the caller would go on waiting for a
    // sequence that is over.
    EXPECT_FALSE(decoder.has_pending_bytes());
    return keys;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces)
        all += piece;
    return all;
}

struct PiecesCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores.
    const char* name;
    std::vector<std::string> pieces;
    std::string typed;  // the characters that come out as keys
};

class OverlongSequence : public testing::TestWithParam<PiecesCase> {};

// A sequence longer than any key's used to be cut at 32 bytes when it came
// in pieces, and the rest of it came out as typed characters.
TEST_P(OverlongSequence, IsDroppedWholeHoweverItIsSplit) {
    // The pieces are decoded once split and once joined into a single feed, and both must give the
    // same typed characters. Comparing ch alone is enough, since in these rows the keys that come
    // out are characters.
    const PiecesCase& row = GetParam();
    std::string typed;
    for (const BiosKey& key : decode_in_pieces(row.pieces))
        typed.push_back(static_cast<char>(key.ch));
    EXPECT_EQ(typed, row.typed);

    std::string typed_whole;
    for (const BiosKey& key : decode_in_pieces({joined(row.pieces)}))
        typed_whole.push_back(static_cast<char>(key.ch));
    EXPECT_EQ(typed_whole, row.typed);
}

// One run after ESC [ makes 22 bytes and two make 42, so the sequence passes 32 bytes in the
// second piece, when the first has already been looked at. The parentheses matter: braces would
// make a string of two characters.
const std::string kParameters(20, '1');
const std::string kIntermediates(20, '#');

// The rows differ in what ends the dropping. A final byte such as A is dropped with the sequence,
// and just the x or z after it is typed. A control byte breaks the sequence and is itself a key. A
// digit after intermediate bytes is not allowed there, so it breaks the sequence as well, and "1x"
// comes out whole.
INSTANTIATE_TEST_SUITE_P(
    Pieces, OverlongSequence,
    testing::Values(
        PiecesCase{"parameters_then_final", {"\x1b[" + kParameters, kParameters, "A", "x"}, "x"},
        PiecesCase{
            "intermediates_then_final", {"\x1b[" + kIntermediates, kIntermediates, "%A", "x"}, "x"},
        PiecesCase{"parameters_intermediates_final",
                   {"\x1b[" + kParameters, kParameters + "##", "#A", "x"},
                   "x"},
        PiecesCase{
            "broken_by_a_control", {"\x1b[" + kIntermediates, kIntermediates, "\x01"}, "\x01"},
        PiecesCase{"parameter_after_intermediates",
                   {"\x1b[" + kIntermediates, kIntermediates, "1x"},
                   "1x"},
        PiecesCase{"alt_prefixed", {"\x1b\x1b[" + kParameters, kParameters, "Az"}, "z"}),
    [](const testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

// A pause of the escape delay ends the sequence: what comes after it is new input.
TEST(OverlongSequencePause, EndsTheDropping) {
    // Forty digits without a final byte put the decoder into dropping. The "2" would count as one
    // more parameter if it came in time, but at 100 it is long past the delay and must be typed.
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    decoder.feed("\x1b[" + std::string(40, '1'), 0);
    EXPECT_FALSE(next_key(decoder, 1).has_value());
    // The dropped bytes are not kept, so nothing is pending even though the sequence has not
    // ended. The time of the last feed must still be remembered, or the pause could not be
    // noticed.
    EXPECT_FALSE(decoder.has_pending_bytes());
    decoder.feed("2x", 100);
    const std::optional<BiosKey> key = next_key(decoder, 100);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, '2');
}

}  // namespace
