// Text, attributes and saved areas, the same scenarios in each output mode:
// every mode must leave the same cells, and the BIOS mode the cursor where
// it was.
#include <array>
#include <string>
#include <vector>

#include "screen/cells.h"
#include "screen/video_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Writes characters, attributes and rectangles, then reads the screen back through row_text,
// attr_at and text_at. Suites built on OutputModeTest run once for each entry of kEveryOutputMode,
// and GetParam picks the expected value where the modes differ; the suites built on ScreenTest fix
// one configuration of their own. Cells that nothing wrote are expected to be blanks with
// attribute 07h, which is how a test sees where a write stopped.
constexpr int kCursorRow = 10;
constexpr int kCursorCol = 40;

// SetUp parks the cursor and TearDown expects it in the same place, so a test whose call moves the
// cursor must put it back before it ends.
class Cells : public OutputModeTest {
  protected:
    void SetUp() override {
        OutputModeTest::SetUp();
        cur_set(kCursorRow, kCursorCol);
    }
    void TearDown() override {
        int row = 0;
        int col = 0;
        cur_get(&row, &col);
        EXPECT_EQ(row, kCursorRow) << "the cursor moved";
        EXPECT_EQ(col, kCursorCol) << "the cursor moved";
        OutputModeTest::TearDown();
    }

    // Gives every cell its own character and attribute.
    static void fill_with_pattern() {
        for (int row = 0; row < 25; ++row) {
            for (int col = 0; col < 80; ++col) {
                // Characters run from '!' to 'z' and repeat every 90 cells, so none is the zero
                // that would end the string. Attributes run from 1 to 104. Row 1, column 10 is
                // cell 90: it gets '!' again, with attribute 12. Neighbours in a row differ in
                // both, so a shift by one cell shows.
                const char ch[2] = {static_cast<char>('!' + (row * 80 + col) % 90), '\0'};
                put_str(row, col, static_cast<uint16_t>((row + col) % 128 + 1), ch);
            }
        }
    }

    // Each row becomes 160 bytes: its 80 characters, then its 80 attributes. The attribute of
    // column c is therefore at 80 + c, and callers cast it back to uint8_t because char may be
    // signed.
    static std::vector<std::string> screen_rows() {
        std::vector<std::string> rows;
        for (int row = 0; row < 25; ++row) {
            std::string cells = row_text(row);
            for (int col = 0; col < 80; ++col)
                cells.push_back(static_cast<char>(attr_at(row, col)));
            rows.push_back(cells);
        }
        return rows;
    }
};

TEST_P(Cells, PutCellsStopsAtCountOrAtTheTextsEnd) {
    // A count of 3 cuts the text to "ABC"; a count of 5 with two characters stops at the
    // terminator and pads nothing.
    put_cells(1, 0, 0x1E, "ABCDEF", 3);
    put_cells(2, 0, 0x1E, "AB", 5);
    put_cells(3, 0, 0x1E, "ABC", 0);
    put_str(4, 0, 0x1E, "");

    EXPECT_EQ(row_text(1, 0, 4), "ABC ");
    EXPECT_TRUE(row_has_attr(1, 0x1E, 0, 3));
    EXPECT_EQ(attr_at(1, 3), 0x07);
    EXPECT_EQ(row_text(2, 0, 3), "AB ");
    EXPECT_EQ(attr_at(2, 2), 0x07);
    EXPECT_TRUE(row_has_attr(3, 0x07));
    EXPECT_TRUE(row_has_attr(4, 0x07));
}

TEST_P(Cells, TextPastColumn79GoesOnAtTheNextRow) {
    // Columns 75 to 79 take the first five digits, and the other five land in columns 0 to 4 of
    // row 4.
    put_str(3, 75, 0x4F, "0123456789");

    EXPECT_EQ(row_text(3, 75, 5), "01234");
    EXPECT_EQ(row_text(4, 0, 6), "56789 ");
    EXPECT_TRUE(row_has_attr(3, 0x4F, 75, 5));
    EXPECT_TRUE(row_has_attr(4, 0x4F, 0, 5));
}

TEST_P(Cells, ControlCharactersAreStoredAsGlyphs) {
    // Teletype output would act on the bell, tab, return and line feed; here each of the seven
    // bytes must fill a cell of its own.
    put_str(0, 0, 0x07, "\a\t\r\n\x1b\x7f\xff");
    EXPECT_EQ(row_text(0, 0, 7), "\a\t\r\n\x1b\x7f\xff");
}

TEST_P(Cells, PutCharWritesOneCellAndZeroWritesNothing) {
    put_char(5, 5, 0x2F, 'Q');
    put_char(5, 6, 0x2F, 0);

    EXPECT_EQ(row_text(5, 4, 3), " Q ");
    EXPECT_EQ(attr_at(5, 5), 0x2F);
    EXPECT_EQ(attr_at(5, 6), 0x07);
}

TEST_P(Cells, PutCharRepWrapsFromTheLastCellToTheFirst) {
    // Counted from the top left these are cells 1998, 1999 and 2000; the last is one past a 25 by
    // 80 screen and comes round to cell 0.
    put_char_rep(24, 78, 0x70, '*', 3);

    EXPECT_EQ(row_text(24, 77, 3), " **");
    EXPECT_EQ(row_text(0, 0, 2), "* ");
    EXPECT_EQ(attr_at(0, 0), 0x70);
}

TEST_P(Cells, SetAttrRecoloursExactlyOneRowAndKeepsTheCharacters) {
    fill_with_pattern();
    const std::vector<std::string> before = screen_rows();

    set_attr(5, 0, 0x1E, 80);

    EXPECT_TRUE(row_has_attr(5, 0x1E));
    EXPECT_EQ(row_text(5), before[5].substr(0, 80));
    const std::vector<std::string> after = screen_rows();
    for (int row = 0; row < 25; ++row) {
        // Row 5 is checked above. A run one cell too long would show here as a changed attribute
        // in row 6, column 0.
        if (row == 5) continue;
        EXPECT_EQ(after[row], before[row]) << "row " << row;
    }
}

TEST_P(Cells, SetCellAttrRecoloursOneCell) {
    put_str(7, 0, 0x07, "XYZ");
    set_cell_attr(7, 1, 0x5A);

    EXPECT_EQ(row_text(7, 0, 3), "XYZ");
    EXPECT_EQ(attr_at(7, 0), 0x07);
    EXPECT_EQ(attr_at(7, 1), 0x5A);
    EXPECT_EQ(attr_at(7, 2), 0x07);
    // The BIOS mode leaves the cursor on the cell it changed.
    const bool bios = GetParam() == OutputMode::bios;
    int row = 0;
    int col = 0;
    cur_get(&row, &col);
    EXPECT_EQ(row, bios ? 7 : kCursorRow);
    EXPECT_EQ(col, bios ? 1 : kCursorCol);
    // Without this the BIOS run would fail the cursor check in TearDown.
    cur_set(kCursorRow, kCursorCol);
}

TEST_P(Cells, ShadeColumnStopsAtTheLastRow) {
    // Ten rows are asked for from row 20, but only rows 20 to 24 exist, so five cells change and
    // the rest are dropped.
    shade_column(20, 3, 0x61, 10);

    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(attr_at(row, 3), row >= 20 ? 0x61 : 0x07) << "row " << row;
    }
    EXPECT_EQ(attr_at(0, 3), 0x07) << "did not wrap to row 0";
}

TEST_P(Cells, FillRectCoversTheWholeScreen) {
    fill_rect(0, 0, 24, 79, 0xB0, 0x17);

    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(row_text(row), std::string(80, '\xb0')) << "row " << row;
        EXPECT_TRUE(row_has_attr(row, 0x17)) << "row " << row;
    }
}

TEST_P(Cells, FillRectWithCharacterZeroFillsNothing) {
    fill_rect(2, 2, 4, 10, 0, 0x17);
    // Row 3 lies inside the rectangle: a zero character holds back the attribute as well.
    EXPECT_TRUE(row_has_attr(3, 0x07));
}

TEST_P(Cells, SaveAndRestoreBringBackEveryCell) {
    fill_with_pattern();
    const std::vector<std::string> before = screen_rows();
    // Both corners belong to the area, so it has 6 rows of 75 cells; with a character and an
    // attribute for each, the copy takes 900 bytes. Saving and restoring must name the same
    // corners as the size.
    std::vector<uint8_t> saved(scr_save_bytes(1, 3, 6, 77));

    scr_save(1, 3, 6, 77, saved.data());
    // Overwriting the whole screen means the old cells can only come back from the buffer, and any
    // '#' left outside the area shows that the restore kept to its bounds.
    fill_rect(0, 0, 24, 79, '#', 0x4E);
    scr_restore(1, 3, 6, 77, saved.data());

    const std::vector<std::string> after = screen_rows();
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(row_text(row, 3, 75), before[row].substr(3, 75)) << "row " << row;
        for (int col = 3; col <= 77; ++col) {
            EXPECT_EQ(attr_at(row, col), static_cast<uint8_t>(before[row][80 + col]))
                << row << "," << col;
        }
    }
    EXPECT_EQ(row_text(0), std::string(80, '#'));
    EXPECT_EQ(row_text(3, 0, 3), "###");
}

TEST_P(Cells, SaveBufferHoldsCharacterThenAttributeRowByRow) {
    put_str(2, 0, 0x1A, "ab");
    put_str(3, 0, 0x2B, "cd");
    std::array<uint8_t, 8> saved{};

    // Two rows of two cells at two bytes each fill the eight bytes of the array exactly.
    scr_save(2, 0, 3, 1, saved.data());

    EXPECT_EQ(saved, (std::array<uint8_t, 8>{'a', 0x1A, 'b', 0x1A, 'c', 0x2B, 'd', 0x2B}));
}

TEST_P(Cells, TextCellsCarryTheirTextWhichAnyWriteOfACharacterClears) {
    const CellLook red{CellColour::indexed(1), {}, kLookUnderline};
    // A wide character takes two cells: the first carries the code point with kTextWide, the
    // second only kTextWideTail. Their plain characters are '?' and a blank. The third cell has a
    // code page byte, 82h, beside its code point and a look of its own.
    const TextCell cells[] = {{'?', 0x1F, {U'\u4E2D' | kTextWide, {}}},
                              {' ', 0x1F, {kTextWideTail, {}}},
                              {0x82, 0x2E, {U'\u00E9', red}}};
    put_text_cells(3, 10, cells, 3);
    EXPECT_EQ(row_text(3, 10, 3), "? \x82");
    EXPECT_EQ(attr_at(3, 12), 0x2E);
    EXPECT_EQ(text_at(3, 10).character, U'\u4E2D' | kTextWide);
    EXPECT_EQ(text_at(3, 12).look, red);
    // Three cells show as two characters, since the tail adds nothing of its own.
    EXPECT_EQ(row_shown(3, 10, 3), "\xE4\xB8\xAD\xC3\xA9");

    set_attr(3, 10, 0x70, 3);
    EXPECT_EQ(text_at(3, 12), (VideoText{U'\u00E9', {}}))
        << "a new attribute keeps the character and gives the attribute's look";
    // This replaces the tail and the accented letter. Column 10 is outside the write and keeps its
    // wide character, even though its tail is gone.
    put_str(3, 11, 0x07, "xy");
    EXPECT_EQ(text_at(3, 10).character, U'\u4E2D' | kTextWide);
    EXPECT_EQ(text_at(3, 11), VideoText{});
    EXPECT_EQ(text_at(3, 12), VideoText{});
}

INSTANTIATE_TEST_SUITE_P(, Cells, ::testing::ValuesIn(kEveryOutputMode), output_mode_test_name);

// Interrupts are masked once a cell for text and attributes in the
// retrace-wait mode, and never otherwise.
class InterruptMasking : public OutputModeTest {
  protected:
    // Clears both counters, runs the operation and returns how often it masked interrupts, after
    // checking that it unmasked them equally often. The parameter is a plain function pointer, so
    // the lambdas passed in cannot capture anything.
    int masked_for(void (*operation)()) {
        pc().interrupts_disabled = 0;
        pc().interrupts_enabled = 0;
        operation();
        EXPECT_EQ(pc().interrupts_disabled, pc().interrupts_enabled);
        return pc().interrupts_disabled;
    }
    // Multiplied by the number of cells written: "HELLO" gives 5 in the retrace-wait mode and 0 in
    // the others.
    int per_cell() const { return GetParam() == OutputMode::retrace_wait ? 1 : 0; }
};

TEST_P(InterruptMasking, IsOnceACellForTextAndAttributes) {
    EXPECT_EQ(masked_for([] { put_str(0, 0, 0x07, "HELLO"); }), 5 * per_cell());
    EXPECT_EQ(masked_for([] { set_attr(1, 0, 0x70, 4); }), 4 * per_cell());
}

TEST_P(InterruptMasking, IsNeverForSingleCellsAndSavedAreas) {
    // Static, so that the lambdas below can use it without a capture.
    static std::array<uint8_t, scr_save_bytes(0, 0, 2, 9)> saved;
    EXPECT_EQ(masked_for([] { set_cell_attr(0, 0, 0x70); }), 0);
    EXPECT_EQ(masked_for([] { shade_column(0, 0, 0x70, 3); }), 0);
    EXPECT_EQ(masked_for([] { scr_save(0, 0, 2, 9, saved.data()); }), 0);
    EXPECT_EQ(masked_for([] { scr_restore(0, 0, 2, 9, saved.data()); }), 0);
}

INSTANTIATE_TEST_SUITE_P(, InterruptMasking, ::testing::ValuesIn(kEveryOutputMode),
                         output_mode_test_name);

// A screen of 132 columns: a row holds 132 cells, and text, repeats and
// attribute runs wrap after the last of them, in every output mode.
class WideCells : public OutputModeTest {
  protected:
    // Keeps the settings of the mode under test and changes only the size, to 43 rows of 132
    // columns; row 42 is the last.
    PcConfig config() const override {
        PcConfig config = config_for(GetParam());
        config.rows_minus_one = 42;
        config.cols = 132;
        return config;
    }
};

TEST_P(WideCells, TextWrapsAfterTheLastColumnOfTheScreen) {
    // The wrap points below hold only if the width has reached video_state.
    ASSERT_EQ(video_state.cols, 132);
    put_str(3, 128, 0x4F, "0123456789");
    put_char_rep(42, 131, 0x70, '*', 2);
    // The right edge lies far past the screen. The fill ends after 135 cells: 132 on row 5 and 3
    // on row 6.
    fill_rect(5, 0, 5, 300, 0xB0, 0x1F);

    EXPECT_EQ(row_text(3, 128, 4), "0123");
    EXPECT_EQ(row_text(4, 0, 7), "456789 ");
    EXPECT_EQ(char_at(42, 131), '*');
    EXPECT_EQ(char_at(0, 0), '*');
    EXPECT_EQ(row_text(5, 0, 132), std::string(132, '\xB0'));
    EXPECT_EQ(row_text(6, 0, 3), "\xB0\xB0\xB0") << "as far as the row buffer reaches";
    EXPECT_EQ(char_at(6, 3), ' ');
}

TEST_P(WideCells, SavedAreasSpanTheWholeWidth) {
    // Twelve characters from column 120 end exactly in column 131, so a copy that stopped short of
    // the full width would lose some of them.
    put_str(10, 120, 0x2F, "right edge!!");
    std::vector<uint8_t> saved(scr_save_bytes(10, 0, 10, 131));
    scr_save(10, 0, 10, 131, saved.data());
    fill_rect(10, 0, 10, 131, ' ', 0x07);
    scr_restore(10, 0, 10, 131, saved.data());

    EXPECT_EQ(row_text(10, 120, 12), "right edge!!");
    EXPECT_TRUE(row_has_attr(10, 0x2F, 120, 12));
}

INSTANTIATE_TEST_SUITE_P(, WideCells, ::testing::ValuesIn(kEveryOutputMode), output_mode_test_name);

class BiosOutput : public ScreenTest {
  protected:
    PcConfig config() const override { return config_for(OutputMode::bios); }
};

TEST_F(BiosOutput, SetAttrEndsARunThatPassesColumn79) {
    // Of the five cells asked for, only columns 78 and 79 change; the other three are not carried
    // on to row 4.
    set_attr(3, 78, 0x70, 5);

    EXPECT_TRUE(row_has_attr(3, 0x70, 78, 2));
    EXPECT_TRUE(row_has_attr(4, 0x07));
}

// The CGA setting on a monochrome adapter: its status port is not at 3DAh,
// so the kit writes directly instead of waiting on a port that never changes.
class MonoAdapterWithCgaSetting : public ScreenTest {
  protected:
    PcConfig config() const override {
        PcConfig config;
        config.mono_adapter = true;
        config.video_mode = 7;
        config.environment["CGA"] = "";
        return config;
    }
};

TEST_F(MonoAdapterWithCgaSetting, WritesWithoutWaiting) {
    // Shows that the setting was taken up, so the absence of waiting below is not merely due to
    // snow checking being off.
    ASSERT_TRUE(video_state.snow_check);
    const uint8_t retrace_before = pc().retrace_status;

    put_str(0, 0, 0x07, "MONO");

    EXPECT_EQ(row_text(0, 0, 4), "MONO");
    EXPECT_EQ(pc().interrupts_disabled, 0);
    EXPECT_EQ(pc().retrace_status, retrace_before) << "the status port was read";
}

}  // namespace
