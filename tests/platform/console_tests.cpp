// The DOS console output as a teletype on the emulated screen, and the
// bytes that reach the host.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

// The tests send text to the console and read the screen, the cursor and the host's copy. The
// bytes go one to a call, so a UTF-8 character reaches the console in pieces that it has to hold
// until the character is complete or broken off.
class Console : public PcTest {
  protected:
    void write(std::string_view text) {
        for (char ch : text)
            dos_console_out(static_cast<uint8_t>(ch));
    }
    BiosCursor cursor() const { return bios_read_cursor(); }
};

TEST_F(Console, PrintableBytesKeepTheCellsAttributeAndMoveTheCursor) {
    bios_set_cursor_pos(2, 5);
    // Three cells get 4Eh and the cursor stays at column 5. The text then covers two of them, and
    // the third shows where it stopped.
    bios_write_cell(' ', 0x4E, 3);

    write("ab");

    EXPECT_EQ(row_text(2, 5, 3), "ab ");
    EXPECT_EQ(attr_at(2, 5), 0x4E);
    EXPECT_EQ(attr_at(2, 6), 0x4E);
    EXPECT_EQ(cursor().row, 2);
    EXPECT_EQ(cursor().col, 7);
}

TEST_F(Console, CarriageReturnLineFeedStartsTheNextRow) {
    write("one\r\ntwo\n");

    EXPECT_EQ(row_text(0, 0, 4), "one ");
    EXPECT_EQ(row_text(1, 0, 4), "two ");
    // A lone LF keeps the column: the next text would start under the "o".
    EXPECT_EQ(cursor().row, 2);
    EXPECT_EQ(cursor().col, 3);
}

TEST_F(Console, LineFeedOnTheLastRowScrollsTheScreenUpWithAttribute07) {
    bios_set_cursor_pos(0, 0);
    write("top");
    bios_set_cursor_pos(24, 0);
    // The last row is painted 1Fh to tell two things apart: the scroll carries that attribute up
    // to row 23, while the new row 24 takes 07h and not the colour of the row before it.
    bios_write_cell(' ', 0x1F, 80);
    write("last\r\n");

    EXPECT_EQ(row_text(23, 0, 4), "last");
    EXPECT_EQ(attr_at(23, 0), 0x1F);
    EXPECT_EQ(row_text(24), std::string(80, ' '));
    EXPECT_TRUE(row_has_attr(24, 0x07));
    EXPECT_EQ(row_text(0, 0, 3), "   ");
    EXPECT_EQ(cursor().row, 24);
    EXPECT_EQ(cursor().col, 0);
}

TEST_F(Console, TextPastColumn79WrapsAndScrollsAtTheBottom) {
    bios_set_cursor_pos(24, 78);

    // x and y fill columns 78 and 79 of the last row. The wrap then scrolls them up to row 23, and
    // z lands at the start of row 24.
    write("xyz");

    EXPECT_EQ(row_text(23, 78, 2), "xy");
    EXPECT_EQ(char_at(24, 0), 'z');
    EXPECT_EQ(cursor().col, 1);
}

TEST_F(Console, BackspaceStepsLeftButNotPastColumn0AndBellWritesNothing) {
    // Two backspaces lead back to column 0, where X replaces a. The b is still there, as a
    // backspace moves without erasing.
    write("ab\b\bX\a");
    EXPECT_EQ(row_text(0, 0, 3), "Xb ");
    EXPECT_EQ(cursor().col, 1);

    write("\b\b\b");
    EXPECT_EQ(cursor().col, 0);
}

TEST_F(Console, TabMovesToTheNextMultipleOf8) {
    // From column 2 the tab goes to column 8, leaving six blanks before the c.
    write("ab\tc");

    EXPECT_EQ(row_text(0, 0, 10), "ab      c ");
}

TEST_F(Console, EveryByteAlsoGoesToTheHost) {
    write("Unable\r\n\a");

    EXPECT_EQ(host.console(), "Unable\r\n\a");
}

// A console that shows the user's characters, in the character set given.
class ConsoleCharacters : public Console {
  protected:
    PcConfig config() const override {
        PcConfig config;
        config.console_characters = true;
        config.user_charset = charset;
        return config;
    }
    UserCharset charset = UserCharset::utf8;
};

TEST_F(ConsoleCharacters, ShowUtf8AsItsCharactersAndOtherBytesAsThePcDid) {
    // The 中 has no byte in code page 437, so its first cell holds 3Fh, a question mark. C3h is
    // followed by "(", which cannot continue it, so both show as they are; FFh never begins a
    // character; E4h B8h lacks its third byte when the line feed comes.
    write("caf\xC3\xA9 \xE4\xB8\xAD! \xC3(\xFF\xE4\xB8\n");

    EXPECT_EQ(row_text(0, 0, 6), "caf\x82 \x3F");
    EXPECT_EQ(text_at(0, 3).character, U'\u00E9')
        << "é: its code page 437 byte, itself as the text";
    EXPECT_EQ(text_at(0, 5).character, U'\u4E2D' | kTextWide) << "中 in two cells";
    EXPECT_EQ(text_at(0, 6).character, kTextWideTail);
    EXPECT_EQ(row_text(0, 7, 6), "! \xC3(\xFF\xE4");
    EXPECT_EQ(row_text(0, 13, 2), "\xB8 ") << "a character cut short ends as its bytes";
    for (int col = 7; col < 15; ++col)
        EXPECT_EQ(text_at(0, col).character, 0u) << col;
    EXPECT_EQ(host.console(), "caf\xC3\xA9 \xE4\xB8\xAD! \xC3(\xFF\xE4\xB8\n")
        << "the host gets the bytes";
}

TEST_F(ConsoleCharacters, AWideCharacterNeverPartsAtTheEndOfARow) {
    // One cell is left in the row and the character needs two, so column 79 stays blank and the
    // character starts row 4, leaving the cursor at column 2.
    bios_set_cursor_pos(3, 79);
    write("\xE4\xB8\xAD");
    EXPECT_EQ(char_at(3, 79), ' ');
    EXPECT_EQ(text_at(4, 0).character, U'\u4E2D' | kTextWide);
    EXPECT_EQ(cursor().row, 4);
    EXPECT_EQ(cursor().col, 2);
}

class ConsoleLatin1Characters : public ConsoleCharacters {
  protected:
    void SetUp() override {
        // This has to come before the base SetUp, since config() hands the character set over when
        // the PC is set up.
        charset = UserCharset::latin1;
        ConsoleCharacters::SetUp();
    }
};

TEST_F(ConsoleLatin1Characters, TakeEachByteAsItsCharacter) {
    write("caf\xE9");
    EXPECT_EQ(char_at(0, 3), 0x82);
    EXPECT_EQ(text_at(0, 3).character, U'\u00E9');
}

TEST_F(Console, TheClassicConsoleShowsEveryByteAsItsGlyph) {
    // Without console_characters the two bytes of the é take a cell each and leave no text behind.
    write("caf\xC3\xA9");
    EXPECT_EQ(row_text(0, 0, 5), "caf\xC3\xA9");
    EXPECT_EQ(text_at(0, 3).character, 0u);
}

}  // namespace
