// A saved area brings back its cells with their text and looks, in each
// output mode, and only as much of itself as a screen that has shrunk still
// shows.
#include <string>

#include "platform/pc/pc.h"
#include "screen/cells.h"
#include "screen/saved_area.h"
#include "screen/video_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Saves a rectangle of cells, overwrites it, restores it and reads back characters, attributes and
// the text layer. The first test runs in each output mode, the second saves a screen of 30 rows by
// 100 columns and restores it on one of 25 by 80.
class SavedAreas : public OutputModeTest {};

TEST_P(SavedAreas, BringBackCellsAndTheirTextAndLooks) {
    const CellLook rgb{CellColour::rgb(1, 2, 3), CellColour::terminal_default(), kLookBold};
    const TextCell cells[] = {{'?', 0x1F, {U'\u00E9', rgb}}, {'?', 0x1F, {U'\u0151', {}}}};
    put_text_cells(5, 0, cells, 2);
    put_str(6, 0, 0x4E, "plain");
    const SavedArea saved = scr_save_area(5, 0, 6, 79);
    fill_rect(5, 0, 6, 79, 'x', 0x07);

    scr_restore_area(saved);
    EXPECT_EQ(row_shown(5, 0, 3), "\xC3\xA9\xC5\x91 ");
    EXPECT_TRUE(row_has_attr(5, 0x1F, 0, 2));
    EXPECT_EQ(text_at(5, 0).look, rgb);
    EXPECT_EQ(row_text(6, 0, 6), "plain ");
    // put_str gave these cells no text of their own, so the restore has to bring back that
    // emptiness too.
    EXPECT_EQ(text_at(6, 0), VideoText{});
}

INSTANTIATE_TEST_SUITE_P(, SavedAreas, ::testing::ValuesIn(kEveryOutputMode),
                         output_mode_test_name);

class SavedAreaOnAShrunkScreen : public ScreenTest {
  protected:
    PcConfig config() const override { return {.rows_minus_one = 29, .cols = 100}; }
};

TEST_F(SavedAreaOnAShrunkScreen, ComesBackAsFarAsTheScreenReaches) {
    put_str(2, 70, 0x1F, "cut at eighty");
    put_str(27, 0, 0x1F, "row gone");
    const SavedArea saved = scr_save_area(0, 0, 29, 99);
    pc_set_display_size({25, 80});
    // Only this call brings the new size into video_state; pc_set_display_size alone changes just
    // the PC.
    vid_follow_display();
    fill_rect(0, 0, 24, 79, ' ', 0x07);

    scr_restore_area(saved);
    EXPECT_EQ(row_text(2, 70, 10), "cut at eig");
    // If 100-column rows were copied unclipped, the "hty" of row 2 would land in columns 0 to 2
    // here.
    EXPECT_EQ(row_text(3, 0, 10), std::string(10, ' ')) << "no row runs on into the next";
}

}  // namespace
