// What of a document reaches the terminal when it is written there as it is,
// and the rows it takes.
#include "platform/terminal/terminal_text.h"

#include <gtest/gtest.h>

namespace {

std::string filtered(std::string_view bytes, bool utf8 = true) {
    TerminalTextFilter filter(utf8);
    std::string out;
    filter.feed(bytes, out);
    return out;
}

TEST(TerminalText, TextColoursAndOverstrikePassEveryOtherControlIsLeftOut) {
    const struct {
        std::string_view bytes;
        std::string_view out;
    } cases[] = {
        {"plain\ttext\r\n", "plain\ttext\r\n"},
        {"\x1b[1;33mcommit\x1b[m \x1b[38;5;208mx\x1b[0m",
         "\x1b[1;33mcommit\x1b[m \x1b[38;5;208mx\x1b[0m"},
        {"b\bbo\bo_\bu", "b\bbo\bo_\bu"},
        // Cursor moves, clearing, a private mode, a status report's request.
        {"a\x1b[2Jb\x1b[10;10Hc\x1b[?1049hd\x1b[6ne", "abcde"},
        // A window title (OSC to BEL or ST), a DCS string, a charset switch.
        {"a\x1b]0;pwned\x07"
         "b\x1b]52;c;ZXZpbA==\x1b\\c\x1bPq#0\x1b\\d\x1b(0e",
         "abcde"},
        // ESC c resets the terminal.
        {std::string_view("a\x0e\x0f\x07\x00\x7f"
                          "b\x1b"
                          "c",
                          9),
         "ab"},
        // A control sequence cut short by a line end keeps the line end.
        {"a\x1b[12\nb", "a\nb"},
        // C1 controls written in UTF-8 (U+009B, CSI), beside é and ¢.
        {"\xc2\x9b"
         "2J\xc3\xa9\xc2\xa2",
         "2J\xc3\xa9\xc2\xa2"},
    };
    for (const auto& [bytes, out] : cases)
        EXPECT_EQ(filtered(bytes), out) << testing::PrintToString(std::string(bytes));
}

TEST(TerminalText, ASequenceCutBetweenTwoFeedsIsStillRead) {
    TerminalTextFilter filter(true);
    std::string out;
    for (std::string_view piece : {"a\x1b", "[3", "1mb\x1b]0;ti",
                                   "tle\x07"
                                   "c\xc2",
                                   "\x9b"
                                   "d"})
        filter.feed(piece, out);
    EXPECT_EQ(out, "a\x1b[31mbcd");
}

TEST(TerminalText, WithoutUtf8TheBytesThatAreC1ControlsThereAreLeftOut) {
    EXPECT_EQ(filtered("\x9b"
                       "2J\xe9\xc3\x9b",
                       false),
              "2J\xe9\xc3");
    EXPECT_EQ(filtered("\xe2\x94\x9b", true), "\xe2\x94\x9b") << "in UTF-8, part of a character";
}

TEST(TerminalText, RowsCountEachLineFoldedAtTheMargin) {
    const struct {
        std::string_view text;
        int rows;
    } cases[] = {
        {"", 0},
        {"\n", 1},
        {"one\ntwo\n", 2},
        {"no end", 1},
        {"0123456789\n", 1},   // exactly the width
        {"0123456789a\n", 2},  // one past it
        {"\x1b[31m0123456789\x1b[m\n", 1},
        {"\t\t\tx\n", 1},  // a tab never folds
        {"a\b_\bb_\bc\n", 1},
        {"\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\n", 1},  // five wide: 10
        {"012345678\xe4\xb8\xad\n", 2},  // a wide one at the last column goes on
        {"e\xcc\x81\n", 1},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(rows_on_terminal(text, 10, true), rows)
            << testing::PrintToString(std::string(text));
    EXPECT_EQ(rows_on_terminal("\xe4\xb8\xad\xe4\xb8\xad\n", 4, false), 2) << "a byte a column";
}

}  // namespace
