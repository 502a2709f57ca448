// The screen kit's description of the display, found once at start-up, and
// the small video and cursor operations that sit on the BIOS video service.
#pragma once

#include <cstdint>

struct PcConfig;

struct VideoState {
    bool mono_adapter;    // equipment list: 80x25 monochrome
    bool colour_adapter;  // any other initial mode
    uint16_t video_seg;   // B000h or B800h
    int16_t rows;         // text rows on the screen
    int16_t cols;         // text columns on the screen (80 on the PC's own)
    bool use_bios;        // every cell access through the BIOS (BIOS set)
    bool force_mono;      // monochrome cursor and palette on colour (MONO set, or mode 2)
    bool snow_check;      // wait for the retrace before each access (CGA, or set)
    bool ega_present;     // an EGA-class adapter answered
    // Ctrl-L and Ctrl-Z belong to the terminal in every key read, whatever
    // the screen: they draw it anew and suspend, and no loop sees them.
    bool terminal_keys;
};

extern VideoState video_state;

// The screen kit's start: detects the adapter, reads the MONO, CGA and BIOS
// settings, and the screen's rows and columns.
void vid_init();
// For a display that follows the terminal, at start and after each change
// of size: its rows and columns read again, as the BIOS data area reports
// them on any adapter (vid_init's 25 rows of the monochrome adapter and the
// CGA are the PC's own display's).
void vid_follow_display();
// The screen kit's reset, for tests: the PC back to its power-on state for
// config (pc_reset), and VideoState as a process starts with it.
void screen_kit_reset(const PcConfig& config);
// The display set-up at start, right after vid_init: keeps mode 2 (and sets
// force_mono), else forces mode 3 on colour and mode 7 on monochrome.
void vid_prepare_mode();

uint16_t vid_get_mode();
void vid_set_mode(int mode);

void cur_set(int row, int col);
// Reads the cursor position; true when the cursor is hidden.
bool cur_get(int* row, int* col);
enum class CursorShape { underline, block };
// Shows the cursor in that shape, in the adapter's scan lines.
void cur_shape(CursorShape shape);
void cur_hide();
