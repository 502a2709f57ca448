// The BIOS video service, the adapter's answers and the BIOS data area, read
// back from the emulated video memory.
#include <gtest/gtest.h>

#include "platform/pc/pc.h"
#include "tests/support/pc_fixture.h"

namespace {

// The tests act on the emulated screen through the BIOS calls, then compare what row_text,
// char_at, attr_at, the cursor and the BIOS data bytes give back. Most of them begin with the
// lettered rows below, so that a row which moved is known by its content: a 'C' in 12h can only
// have come from row 2.
class BiosVideo : public PcTest {
  protected:
    // Row r holds the letter 'A' + r in every column, attribute 10h + r.
    void fill_rows_with_letters() {
        for (int row = 0; row < 25; ++row) {
            bios_set_cursor_pos(static_cast<uint8_t>(row), 0);
            // A count of 80 fills exactly one row from column 0. The write leaves the cursor where
            // it was, so each row has to set its own position first. Row 24 ends as 'Y' in 28h.
            bios_write_cell(static_cast<uint8_t>('A' + row), static_cast<uint8_t>(0x10 + row), 80);
        }
    }
};

TEST_F(BiosVideo, PowerOnScreenIsBlankInAttribute07WithUnderlineCursorAtHome) {
    EXPECT_EQ(row_text(0), std::string(80, ' '));
    EXPECT_TRUE(row_has_attr(24, 0x07));
    BiosCursor cursor = bios_read_cursor();
    EXPECT_EQ(cursor.row, 0);
    EXPECT_EQ(cursor.col, 0);
    EXPECT_EQ(cursor.start_line, 6);
    EXPECT_EQ(cursor.end_line, 7);
    EXPECT_EQ(bios_data_byte(0x84), 24);
    EXPECT_EQ(bios_data_byte(0x49), 3);
}

TEST_F(BiosVideo, SetModeClearsThatModesMemoryAndHomesTheCursor) {
    fill_rows_with_letters();
    // The cursor is put away from home first, or the two zeros expected below would prove nothing
    // about the mode set.
    bios_set_cursor_pos(10, 20);

    bios_set_mode(3);

    EXPECT_EQ(row_text(5), std::string(80, ' '));
    EXPECT_TRUE(row_has_attr(5, 0x07));
    EXPECT_EQ(bios_read_cursor().row, 0);
    EXPECT_EQ(bios_read_cursor().col, 0);
}

TEST_F(BiosVideo, Mode7ShowsTheMonochromeSegmentAndLeavesColourMemoryAlone) {
    fill_rows_with_letters();

    bios_set_mode(7);

    EXPECT_EQ(pc_active_video_memory(), video_memory(kMonoSegment));
    // Colour memory still begins with the 'A' of row 0: setting mode 7 cleared only the segment
    // that mode 7 shows.
    EXPECT_EQ(video_memory(kColourSegment)[0], 'A');
    EXPECT_EQ(bios_get_mode(), 7);
    EXPECT_EQ(bios_data_byte(0x49), 7);
    EXPECT_EQ(bios_read_cursor().start_line, 11);
}

TEST_F(BiosVideo, SetModeWithBit7KeepsMemoryAndReportsTheBit) {
    fill_rows_with_letters();

    // 83h is mode 3 with bit 7 set. Row 3 keeps its 'A' + 3 = 'D', and the mode is read back with
    // the bit still in it.
    bios_set_mode(0x83);

    EXPECT_EQ(char_at(3, 0), 'D');
    EXPECT_EQ(bios_get_mode(), 0x83);
}

TEST_F(BiosVideo, ScrollUpMovesTheRectangleAndBlanksFreedRowsInTheAttribute) {
    fill_rows_with_letters();

    // One line up in rows 1 to 23, freed cells in 1Eh. Row 1 takes the 'C' and 12h of row 2, row
    // 22 takes the 'X' of row 23, and row 23 is blanked. Rows 0 and 24 lie outside and keep 'A'
    // and 'Y'.
    bios_scroll_up(1, 0x1E, 1, 0, 23, 79);

    EXPECT_EQ(char_at(0, 0), 'A');
    EXPECT_EQ(char_at(1, 0), 'C');
    EXPECT_EQ(attr_at(1, 0), 0x12);
    EXPECT_EQ(char_at(22, 79), 'X');
    EXPECT_EQ(row_text(23), std::string(80, ' '));
    EXPECT_TRUE(row_has_attr(23, 0x1E));
    EXPECT_EQ(char_at(24, 0), 'Y');
}

TEST_F(BiosVideo, ScrollDownMovesOnlyTheColumnsOfTheRectangle) {
    fill_rows_with_letters();

    // Rows 5 to 9, columns 10 to 19, go down by two: row 7 takes the 'F' of row 5, row 9 the 'H'
    // of row 7, and rows 5 and 6 are freed. Columns 9 and 20 and row 10 are the nearest cells
    // outside.
    bios_scroll_down(2, 0x70, 5, 10, 9, 19);

    EXPECT_EQ(row_text(5, 10, 10), std::string(10, ' '));
    EXPECT_TRUE(row_has_attr(6, 0x70, 10, 10));
    EXPECT_EQ(row_text(7, 10, 10), std::string(10, 'F'));
    EXPECT_EQ(row_text(9, 10, 10), std::string(10, 'H'));
    EXPECT_EQ(char_at(5, 9), 'F');
    EXPECT_EQ(char_at(5, 20), 'F');
    EXPECT_EQ(char_at(10, 10), 'K');
}

TEST_F(BiosVideo, ScrollByZeroOrMoreThanTheHeightBlanksTheWholeRectangle) {
    // The rectangle is three rows high, so 3 is its exact height and 4 and 200 exceed it; 0 asks
    // for a blank rectangle, not for no scroll. The rows are filled afresh on each pass because
    // the pass before left the rectangle blank.
    for (uint8_t lines : {0, 3, 4, 200}) {
        fill_rows_with_letters();
        bios_scroll_up(lines, 0x4F, 2, 0, 4, 79);
        for (int row = 2; row <= 4; ++row) {
            EXPECT_EQ(row_text(row), std::string(80, ' ')) << "lines " << int(lines);
            EXPECT_TRUE(row_has_attr(row, 0x4F)) << "lines " << int(lines);
        }
        EXPECT_EQ(char_at(5, 0), 'F');
    }
}

TEST_F(BiosVideo, ScrollPastTheScreenEdgeIsClippedToIt) {
    fill_rows_with_letters();

    // The corner 255, 255 is cut to row 24, column 79, so row 20 takes the 'V' of row 21 and row
    // 24 is freed.
    bios_scroll_up(1, 0x07, 20, 70, 255, 255);

    EXPECT_EQ(row_text(20, 70, 10), std::string(10, 'V'));
    EXPECT_EQ(row_text(24, 70, 10), std::string(10, ' '));
    // With 80 cells of two bytes a row takes 160 bytes, so this is the first byte behind the 25
    // rows shown.
    EXPECT_EQ(video_memory(kColourSegment)[25 * 160], ' ');
}

TEST_F(BiosVideo, WriteCellRepeatsFromTheCursorIntoTheNextRowAndLeavesTheCursor) {
    bios_set_cursor_pos(3, 78);

    // Four cells from column 78 are 78 and 79 of row 3, then 0 and 1 of row 4. Column 2 there
    // keeps its blank in 07h.
    bios_write_cell('*', 0x2A, 4);

    EXPECT_EQ(row_text(3, 78, 2), "**");
    EXPECT_EQ(row_text(4, 0, 3), "** ");
    EXPECT_EQ(attr_at(4, 1), 0x2A);
    EXPECT_EQ(attr_at(4, 2), 0x07);
    EXPECT_EQ(bios_read_cursor().row, 3);
    EXPECT_EQ(bios_read_cursor().col, 78);
    EXPECT_EQ(bios_read_cell().ch, '*');
    EXPECT_EQ(bios_read_cell().attr, 0x2A);
}

TEST_F(BiosVideo, CursorAndPageAreMirroredInTheBiosDataArea) {
    bios_set_cursor_pos(12, 34);
    bios_set_cursor_shape(0x26, 0x07);
    bios_select_page(0);

    // The column comes before the row in the data area, the reverse of the argument order of
    // bios_set_cursor_pos.
    EXPECT_EQ(bios_data_byte(0x50), 34);
    EXPECT_EQ(bios_data_byte(0x51), 12);
    EXPECT_EQ(bios_data_byte(0x61), 0x26);
    EXPECT_EQ(bios_data_byte(0x62), 0);
    EXPECT_EQ(bios_read_cursor().start_line, 0x26);
}

TEST_F(BiosVideo, RetraceStatusBit0AlternatesOnEveryRead) {
    // Only the change between reads is compared, so the test holds whichever value the first read
    // gives.
    uint8_t first = port_in(kRetraceStatusPort) & 1;
    uint8_t second = port_in(kRetraceStatusPort) & 1;
    uint8_t third = port_in(kRetraceStatusPort) & 1;

    EXPECT_NE(first, second);
    EXPECT_EQ(first, third);
}

TEST_F(BiosVideo, InterruptMaskingIsCounted) {
    cpu_disable_interrupts();
    cpu_enable_interrupts();
    cpu_disable_interrupts();

    // These are running totals, not a nesting depth: an enable does not take back a disable.
    EXPECT_EQ(pc().interrupts_disabled, 2);
    EXPECT_EQ(pc().interrupts_enabled, 1);
}

// One machine and the answers expected from it; the name becomes the suffix of the test's name.
struct AdapterCase {
    const char* name;
    PcConfig config;
    uint16_t display_bits;
    uint8_t ega_answer;
};

class Adapter : public PcTest, public ::testing::WithParamInterface<AdapterCase> {
  protected:
    PcConfig config() const override { return GetParam().config; }
};

TEST_P(Adapter, ReportsItsEquipmentBitsEgaAnswerAndDataArea) {
    const AdapterCase& adapter = GetParam();

    EXPECT_EQ(bios_equipment_list() & 0x30, adapter.display_bits);
    EXPECT_EQ(bios_ega_info(), adapter.ega_answer);
    EXPECT_EQ(bios_data_byte(0x84), adapter.config.rows_minus_one);
    EXPECT_EQ(bios_data_byte(0x62), adapter.config.active_page);
    EXPECT_EQ(bios_get_mode(), adapter.config.video_mode);
    EXPECT_EQ(pc_screen_rows(), adapter.config.rows_minus_one + 1);
    // The width is a word with its low byte first. The shift binds tighter than the |, so no
    // brackets are needed.
    EXPECT_EQ(bios_data_byte(0x4A) | bios_data_byte(0x4B) << 8, adapter.config.cols);
    EXPECT_EQ(pc_screen_columns(), adapter.config.cols);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, Adapter,
    ::testing::Values(
        AdapterCase{"colour_ega", {}, 0x20, 0x03},
        AdapterCase{"mono", {.mono_adapter = true, .video_mode = 7}, 0x30, 0x03},
        AdapterCase{"cga", {.ega_present = false}, 0x20, 0x10},
        AdapterCase{"vga_43_rows_page_1", {.rows_minus_one = 42, .active_page = 1}, 0x20, 0x03},
        AdapterCase{"display_of_132_by_43", {.rows_minus_one = 42, .cols = 132}, 0x20, 0x03}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Beside its byte and attribute a cell can hold a character of text, and these tests keep the two
// in step. A character of 0 means that the cell has no text.
class VideoTextPlane : public PcTest {};

void set_character(int row, int col, uint32_t character) {
    // Cells are numbered row by row in the width of the present screen. This sets the text alone
    // and leaves the cell's byte as it was.
    video_text(pc_active_segment())[row * pc_screen_columns() + col].character = character;
}

uint32_t character_at(int row, int col) {
    return text_at(row, col).character;
}

TEST_F(VideoTextPlane, ScrollsMoveEachCellsTextWithItAndBlankTheFreedRows) {
    // A wide character takes two cells, the second holding only the tail mark; a scroll that moved
    // one without the other would break it.
    set_character(3, 10, U'\u4E2D' | kTextWide);
    set_character(3, 11, kTextWideTail);
    bios_scroll_up(1, 0x07, 1, 0, 5, 79);
    EXPECT_EQ(character_at(2, 10), U'\u4E2D' | kTextWide);
    EXPECT_EQ(character_at(2, 11), kTextWideTail);
    EXPECT_EQ(character_at(3, 10), 0u);
    // The first scroll took the character from row 3 to row 2; this one takes it on to row 4 and
    // frees rows 1 and 2.
    bios_scroll_down(2, 0x07, 1, 0, 5, 79);
    EXPECT_EQ(character_at(4, 10), U'\u4E2D' | kTextWide);
    EXPECT_EQ(character_at(2, 10), 0u) << "a freed row has no text";
}

TEST_F(VideoTextPlane, WritingACellsByteOrSettingAModeClearsItsText) {
    set_character(0, 0, U'\u00E9');
    set_character(0, 1, U'\u00E9');
    bios_set_cursor_pos(0, 0);
    // A count of 1 clears the text of column 0 only; the neighbour's text stays until the mode is
    // set.
    bios_write_cell('x', 0x07, 1);
    EXPECT_EQ(character_at(0, 0), 0u);
    EXPECT_EQ(character_at(0, 1), U'\u00E9');
    bios_set_mode(3);
    EXPECT_EQ(character_at(0, 1), 0u);
}

TEST_F(VideoTextPlane, AClusterIsKeptOnceUnderItsNumber) {
    EXPECT_EQ(video_text_cluster(U"e"), uint32_t{U'e'})
        << "a character alone is its own code point";
    // A letter with a combining mark does not fit one code point, so it is kept aside and the cell
    // holds a number with the kTextCluster bit. Equal clusters must get equal numbers, or the same
    // text in two cells would compare as different.
    const uint32_t accented = video_text_cluster(U"e\u0301");
    ASSERT_NE(accented & kTextCluster, 0u);
    EXPECT_EQ(video_text_cluster(U"e\u0301"), accented);
    EXPECT_NE(video_text_cluster(U"a\u0301"), accented);
    EXPECT_EQ(video_text_cluster_characters(accented), U"e\u0301");
}

}  // namespace
