// The display as detected at start-up, and the video and cursor operations
// that sit directly on the BIOS video service.
//
// VideoState is the only state of the screen kit: vid_init fills it once and
// the display set-up may add force_mono; every output routine reads it. Its
// rows and columns follow the display when it changes size.
#include "screen/video_state.h"

#include "platform/pc/pc.h"
#include "platform/pc/platform.h"

VideoState video_state;

namespace {

constexpr uint16_t kEquipmentInitialMode = 0x30;  // bits 4-5 of the equipment list
constexpr uint16_t kEquipmentMono80x25 = 0x30;
constexpr uint8_t kEgaRequestCode = 0x10;  // comes back unchanged without an EGA
constexpr uint16_t kBiosActivePage = 0x62;
constexpr uint16_t kBiosRowsMinusOne = 0x84;
constexpr uint16_t kBiosColumns = 0x4A;  // a word
constexpr int16_t kStandardRows = 25;

constexpr uint16_t kModeMonochromeText = 2;  // 80x25 text without colour on a colour adapter
constexpr uint16_t kModeColourText = 3;
constexpr uint16_t kModeMonoAdapterText = 7;

constexpr uint8_t kColourUnderlineEnd = 7;
constexpr uint8_t kMonoUnderlineEnd = 12;
constexpr uint8_t kCursorOffBit = 0x20;
constexpr uint8_t kHiddenStartLine = 0x26;
constexpr uint8_t kHiddenEndLine = 0x07;

// Only presence counts; a missing variable leaves the detected flag alone.
void apply_environment_settings() {
    if (dos_getenv("MONO") != nullptr) video_state.force_mono = true;
    if (dos_getenv("CGA") != nullptr) video_state.snow_check = true;
    if (dos_getenv("BIOS") != nullptr) video_state.use_bios = true;
}

// On the PC's own display the monochrome adapter and the colour graphics
// adapter have 25 rows, whatever the BIOS data area says (their BIOS keeps
// no row count); a display that follows the terminal has the rows it
// reports, whatever the adapter.
void read_screen_size(bool display_follows_terminal) {
    if (!display_follows_terminal && (video_state.mono_adapter || video_state.snow_check)) {
        video_state.rows = kStandardRows;
    } else {
        video_state.rows = static_cast<uint8_t>(bios_data_byte(kBiosRowsMinusOne) + 1);
    }
    video_state.cols =
        static_cast<int16_t>(bios_data_byte(kBiosColumns) | bios_data_byte(kBiosColumns + 1) << 8);
}

}  // namespace

void vid_init() {
    video_state.mono_adapter = false;
    video_state.colour_adapter = false;
    video_state.snow_check = false;
    video_state.ega_present = false;

    if ((bios_equipment_list() & kEquipmentInitialMode) == kEquipmentMono80x25) {
        video_state.mono_adapter = true;
        video_state.video_seg = kMonoSegment;
    } else {
        video_state.colour_adapter = true;
        video_state.video_seg = kColourSegment;
    }
    if (bios_ega_info() != kEgaRequestCode) video_state.ega_present = true;
    // A colour graphics adapter without EGA shows snow on unsynchronised access.
    if (video_state.colour_adapter && !video_state.ega_present) video_state.snow_check = true;

    apply_environment_settings();

    read_screen_size(false);
    if (!video_state.mono_adapter && bios_data_byte(kBiosActivePage) != 0) bios_select_page(0);
}

void vid_follow_display() {
    read_screen_size(true);
}

void screen_kit_reset(const PcConfig& config) {
    pc_reset(config);
    video_state = VideoState{};
}

void vid_prepare_mode() {
    const uint16_t mode = vid_get_mode();
    if (video_state.colour_adapter && mode == kModeMonochromeText) {
        video_state.force_mono = true;
        return;
    }
    if (video_state.colour_adapter && mode != kModeColourText) vid_set_mode(kModeColourText);
    if (video_state.mono_adapter && mode != kModeMonoAdapterText) {
        vid_set_mode(kModeMonoAdapterText);
    }
}

uint16_t vid_get_mode() {
    return bios_get_mode() & 0x7F;
}

void vid_set_mode(int mode) {
    bios_set_mode(static_cast<uint8_t>(mode));
}

void cur_set(int row, int col) {
    bios_set_cursor_pos(static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

bool cur_get(int* row, int* col) {
    const BiosCursor cursor = bios_read_cursor();
    *row = cursor.row;
    *col = cursor.col;
    return (cursor.start_line & kCursorOffBit) != 0;
}

void cur_shape(CursorShape shape) {
    const bool mono_shape = video_state.mono_adapter || video_state.force_mono;
    const uint8_t end_line = mono_shape ? kMonoUnderlineEnd : kColourUnderlineEnd;
    const uint8_t start_line = shape == CursorShape::block ? 0 : end_line - 1;
    bios_set_cursor_shape(start_line, end_line);
}

void cur_hide() {
    bios_set_cursor_shape(kHiddenStartLine, kHiddenEndLine);
}
