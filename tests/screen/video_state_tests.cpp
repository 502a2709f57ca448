// Display detection over the equipment word, the EGA answer, the BIOS data
// bytes and the MONO, CGA and BIOS settings; the display set-up; the cursor.
#include <string>
#include <vector>

#include "platform/pc/platform.h"
#include "screen/video_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

// Starts the emulated PC with various adapters, modes and settings, and checks what vid_init
// records in video_state, which mode vid_prepare_mode leaves and which scan lines the cursor calls
// choose. The parameterised groups share one pattern: a table of cases, a fixture whose config()
// turns the current row into a PcConfig, and a test that compares the outcome with the same row.
// config() is used during SetUp, before vid_init, so a row's settings are in place when detection
// runs. A test that changes the PC in its body has to call vid_init or vid_follow_display before
// video_state takes notice.
struct DetectionCase {
    const char* name;
    // Given: the PC and the settings in its environment.
    bool mono_adapter;
    // With an EGA the row count comes from the BIOS row byte, unless the CGA setting is given;
    // without one it is 25 whatever the byte says.
    bool ega_present;
    // One less than the number of rows, as the BIOS keeps it: 42 stands for 43 rows.
    uint8_t rows_minus_one;
    uint8_t active_page;
    std::vector<std::string> settings;
    // Then: what vid_init finds, and the page shown afterwards.
    uint16_t video_seg;
    int16_t rows;
    // Expected for a colour adapter without EGA and wherever CGA is set, even on the monochrome
    // adapter in the last row.
    bool snow_check;
    // Follows the MONO setting alone here; a monochrome adapter without that setting leaves it
    // false.
    bool force_mono;
    bool use_bios;
    // A colour adapter that starts on page 1 is moved to page 0, while the monochrome adapter
    // stays on page 1.
    uint8_t page_after;
};

// clang-format off
const DetectionCase kDetectionCases[] = {
    //                                          mono   ega    rows page settings
    {"MonoAdapterIgnoresRowByteAndPage",        true,  false, 42,  1,  {},
     kMonoSegment,   25, false, false, false, 1},
    {"ColourWithoutEgaWaitsForRetrace",         false, false, 42,  0,  {},
     kColourSegment, 25, true,  false, false, 0},
    {"EgaWith43Rows",                           false, true,  42,  0,  {},
     kColourSegment, 43, false, false, false, 0},
    {"EgaWith25Rows",                           false, true,  24,  0,  {},
     kColourSegment, 25, false, false, false, 0},
    {"CgaSettingOnEgaForces25Rows",             false, true,  42,  0,  {"CGA"},
     kColourSegment, 25, true,  false, false, 0},
    {"MonoSettingKeepsColourSegment",           false, true,  24,  0,  {"MONO"},
     kColourSegment, 25, false, true,  false, 0},
    {"BiosSettingSelectsBiosOutput",            false, true,  24,  0,  {"BIOS"},
     kColourSegment, 25, false, false, true,  0},
    {"ColourOnPageOneSelectsPageZero",          false, true,  24,  1,  {},
     kColourSegment, 25, false, false, false, 0},
    {"EverySettingAtOnce",                      true,  true,  24,  0,  {"MONO", "CGA", "BIOS"},
     kMonoSegment,   25, true,  true,  true,  0},
    //  segment      rows  snow   mono   bios   page after
};
// clang-format on

class Detection : public ScreenTest, public ::testing::WithParamInterface<DetectionCase> {
  protected:
    PcConfig config() const override {
        const DetectionCase& given = GetParam();
        PcConfig config;
        config.mono_adapter = given.mono_adapter;
        config.ega_present = given.ega_present;
        // Mode 7 is the monochrome text mode and mode 3 the 80-column colour one, so the PC starts
        // in a mode that fits its adapter.
        config.video_mode = given.mono_adapter ? 7 : 3;
        config.rows_minus_one = given.rows_minus_one;
        config.active_page = given.active_page;
        // Only presence counts, so the value is left empty.
        for (const std::string& name : given.settings)
            config.environment[name] = "";
        return config;
    }
};

TEST_P(Detection, FindsAdapterSegmentRowsAndFlags) {
    const DetectionCase& expected = GetParam();
    EXPECT_EQ(video_state.mono_adapter, expected.mono_adapter);
    EXPECT_EQ(video_state.colour_adapter, !expected.mono_adapter);
    EXPECT_EQ(video_state.ega_present, expected.ega_present);
    EXPECT_EQ(video_state.video_seg, expected.video_seg);
    EXPECT_EQ(video_state.rows, expected.rows);
    EXPECT_EQ(video_state.snow_check, expected.snow_check);
    EXPECT_EQ(video_state.force_mono, expected.force_mono);
    EXPECT_EQ(video_state.use_bios, expected.use_bios);
    // Read from the PC and not from video_state, because the choice of page 0 has to reach the
    // display itself.
    EXPECT_EQ(pc().video.page, expected.page_after);
}

INSTANTIATE_TEST_SUITE_P(, Detection, ::testing::ValuesIn(kDetectionCases),
                         row_name<DetectionCase>);

class WideDisplay : public ScreenTest {
  protected:
    // A row byte of 59 makes 60 rows, more than the 25 that detection assumes for the older
    // adapters.
    PcConfig config() const override { return {.rows_minus_one = 59, .cols = 200}; }
};

TEST_F(WideDisplay, ColumnsAndRowsComeFromTheBiosDataArea) {
    EXPECT_EQ(video_state.rows, 60);
    EXPECT_EQ(video_state.cols, 200);
}

TEST_F(WideDisplay, VideoStateFollowsTheDisplayWhenItChangesSize) {
    pc_set_display_size({24, 80});
    EXPECT_EQ(video_state.cols, 200) << "until it is told";
    vid_follow_display();
    EXPECT_EQ(video_state.rows, 24);
    EXPECT_EQ(video_state.cols, 80);
}

// The monochrome adapter and the CGA have 25 rows on the PC's own display;
// one that follows the terminal has the rows it reports, whichever the
// adapter, or the kit would scroll and clear short of its last rows.
struct AdapterCase {
    const char* name;
    bool mono_adapter;
    // The CgaSetting row has an EGA, so there the setting alone holds detection to 25 rows.
    bool ega_present;
    std::vector<std::string> settings;
};

const AdapterCase kTwentyFiveRowAdapters[] = {
    {"Cga", false, false, {}},
    {"CgaSetting", false, true, {"CGA"}},
    {"MonoAdapter", true, false, {}},
};

class WideDisplayOn : public WideDisplay, public ::testing::WithParamInterface<AdapterCase> {
  protected:
    PcConfig config() const override {
        // Built on the base class's configuration to keep its 60 rows and 200 columns; a plain
        // PcConfig would lose the size that these tests depend on.
        PcConfig config = WideDisplay::config();
        config.mono_adapter = GetParam().mono_adapter;
        config.ega_present = GetParam().ega_present;
        for (const std::string& name : GetParam().settings)
            config.environment[name] = "";
        return config;
    }
};

TEST_P(WideDisplayOn, TwentyFiveRowAdapterHasTheRowsTheDisplayReportsOnceItFollowsIt) {
    EXPECT_EQ(video_state.rows, 25) << "as the PC detects it";
    vid_follow_display();
    EXPECT_EQ(video_state.rows, 60);
    // A second change of size shows that the rows keep following the display and are not fixed by
    // the first call.
    pc_set_display_size({43, 132});
    vid_follow_display();
    EXPECT_EQ(video_state.rows, 43);
    EXPECT_EQ(video_state.cols, 132);
}

INSTANTIATE_TEST_SUITE_P(, WideDisplayOn, ::testing::ValuesIn(kTwentyFiveRowAdapters),
                         row_name<AdapterCase>);

// One starting mode and what vid_prepare_mode makes of it. In these cases modes 2 and 3 stay on a
// colour adapter and mode 7 on a monochrome one; the other pairings are switched to 3 or 7.
struct SetUpCase {
    const char* name;
    bool mono_adapter;
    uint8_t mode_before;
    uint8_t mode_after;
    bool mode_was_set;  // setting a mode clears the screen
    // Mode 2 is enough to turn this on, since none of these cases puts MONO in the environment.
    bool force_mono;
};

const SetUpCase kSetUpCases[] = {
    {"ColourInMode3IsLeftAlone", false, 3, 3, false, false},
    {"ColourInMode2KeepsItAndGoesMonochrome", false, 2, 2, false, true},
    {"ColourIn40ColumnModeGetsMode3", false, 1, 3, true, false},
    {"ColourInMode7GetsMode3", false, 7, 3, true, false},
    {"MonoInMode7IsLeftAlone", true, 7, 7, false, false},
    {"MonoInMode3GetsMode7", true, 3, 7, true, false},
};

class DisplaySetUp : public ScreenTest, public ::testing::WithParamInterface<SetUpCase> {
  protected:
    PcConfig config() const override {
        PcConfig config;
        config.mono_adapter = GetParam().mono_adapter;
        // Set independently of the adapter, so that a mismatch such as a colour adapter in mode 7
        // can be built.
        config.video_mode = GetParam().mode_before;
        return config;
    }
};

TEST_P(DisplaySetUp, ForcesTheTextModeOfTheAdapter) {
    const SetUpCase& expected = GetParam();
    const uint8_t marker = 'M';
    // Goes into the character byte of the first cell. It survives if the mode is left alone and is
    // cleared if a mode is set, which the mode number alone could not tell when it is the same
    // before and after.
    video_memory(video_state.video_seg)[0] = marker;

    vid_prepare_mode();

    EXPECT_EQ(vid_get_mode(), expected.mode_after);
    EXPECT_EQ(video_state.force_mono, expected.force_mono);
    EXPECT_EQ(video_memory(video_state.video_seg)[0] != marker, expected.mode_was_set);
}

INSTANTIATE_TEST_SUITE_P(, DisplaySetUp, ::testing::ValuesIn(kSetUpCases), row_name<SetUpCase>);

class VideoCalls : public ScreenTest {};

TEST_F(VideoCalls, MonoSettingStillForcesMode3) {
    pc().environment["MONO"] = "";
    pc().video.mode = 1;
    // The fixture has already run vid_init without the setting, so it has to run again to see
    // MONO.
    vid_init();

    vid_prepare_mode();

    EXPECT_EQ(vid_get_mode(), 3);
    // Mode 1 replaced by mode 3 leaves force_mono false in the table above; here the setting has
    // to outlast that same change.
    EXPECT_TRUE(video_state.force_mono);
}

TEST_F(VideoCalls, GetModeDropsBit7) {
    // 0x83 is mode 3 with bit 7 set: 0x83 - 0x80 = 3.
    pc().video.mode = 0x83;
    EXPECT_EQ(vid_get_mode(), 3);
}

TEST_F(VideoCalls, CursorPositionRoundTrips) {
    cur_set(12, 79);
    // No cursor position is -1, so the checks below can pass only if cur_get has written both
    // values.
    int row = -1;
    int col = -1;
    EXPECT_FALSE(cur_get(&row, &col));
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 79);
}

TEST_F(VideoCalls, HiddenCursorIsReportedUntilAShapeIsChosen) {
    int row = 0;
    int col = 0;
    cur_hide();
    // 0x26 is 0x20 + 6: the start line of the colour underline with bit 5 added, the bit that
    // switches the cursor off. The end line keeps its ordinary 7.
    EXPECT_EQ(pc().video.cursor_start_line, 0x26);
    EXPECT_EQ(pc().video.cursor_end_line, 0x07);
    EXPECT_TRUE(cur_get(&row, &col));

    cur_shape(CursorShape::underline);
    EXPECT_FALSE(cur_get(&row, &col));
}

struct ShapeCase {
    const char* name;
    bool mono_adapter;
    // On a colour adapter this has to give the monochrome scan lines, 11 to 12 for the underline
    // in place of 6 to 7.
    bool mono_setting;
    CursorShape shape;
    uint8_t start_line;
    uint8_t end_line;
};

const ShapeCase kShapeCases[] = {
    {"ColourUnderline", false, false, CursorShape::underline, 6, 7},
    {"ColourBlock", false, false, CursorShape::block, 0, 7},
    {"MonoAdapterUnderline", true, false, CursorShape::underline, 11, 12},
    {"MonoAdapterBlock", true, false, CursorShape::block, 0, 12},
    {"MonoSettingUnderline", false, true, CursorShape::underline, 11, 12},
    {"MonoSettingBlock", false, true, CursorShape::block, 0, 12},
};

class CursorShapes : public ScreenTest, public ::testing::WithParamInterface<ShapeCase> {
  protected:
    PcConfig config() const override {
        PcConfig config;
        config.mono_adapter = GetParam().mono_adapter;
        config.video_mode = GetParam().mono_adapter ? 7 : 3;
        if (GetParam().mono_setting) config.environment["MONO"] = "";
        return config;
    }
};

TEST_P(CursorShapes, UsesTheAdaptersScanLines) {
    // Starting from a hidden cursor makes cur_shape replace the start line that hid it, so the
    // test does not pass on the cursor the PC began with.
    cur_hide();
    cur_shape(GetParam().shape);
    EXPECT_EQ(pc().video.cursor_start_line, GetParam().start_line);
    EXPECT_EQ(pc().video.cursor_end_line, GetParam().end_line);
}

INSTANTIATE_TEST_SUITE_P(, CursorShapes, ::testing::ValuesIn(kShapeCases), row_name<ShapeCase>);

}  // namespace
