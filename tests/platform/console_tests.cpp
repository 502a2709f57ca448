// The DOS console output as a teletype on the emulated screen, and the
// bytes that reach the host.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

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

    write("xyz");

    EXPECT_EQ(row_text(23, 78, 2), "xy");
    EXPECT_EQ(char_at(24, 0), 'z');
    EXPECT_EQ(cursor().col, 1);
}

TEST_F(Console, BackspaceStepsLeftButNotPastColumn0AndBellWritesNothing) {
    write("ab\b\bX\a");
    EXPECT_EQ(row_text(0, 0, 3), "Xb ");
    EXPECT_EQ(cursor().col, 1);

    write("\b\b\b");
    EXPECT_EQ(cursor().col, 0);
}

TEST_F(Console, TabMovesToTheNextMultipleOf8) {
    write("ab\tc");

    EXPECT_EQ(row_text(0, 0, 10), "ab      c ");
}

TEST_F(Console, EveryByteAlsoGoesToTheHost) {
    write("Unable\r\n\a");

    EXPECT_EQ(host.console(), "Unable\r\n\a");
}

}  // namespace
