// The screen kit's description of the display, found once at start-up, and
// the small video and cursor operations that sit on the BIOS video service.
#pragma once

#include <cstdint>

struct VideoState {
    uint16_t mono_adapter;    // equipment list: 80x25 monochrome
    uint16_t colour_adapter;  // any other initial mode
    uint16_t video_seg;       // B000h or B800h
    int16_t rows;             // text rows on the screen
    uint16_t use_bios;        // every cell access through the BIOS (BIOS set)
    uint16_t force_mono;      // monochrome cursor and palette on colour (MONO set, or mode 2)
    uint16_t snow_check;      // wait for the retrace before each access (CGA, or set)
    uint16_t ega_present;     // an EGA-class adapter answered
};

extern VideoState video_state;

// Detects the adapter and reads the MONO, CGA and BIOS settings.
void vid_init();
// The display set-up at start, right after vid_init: keeps mode 2 (and sets
// force_mono), else forces mode 3 on colour and mode 7 on monochrome.
void vid_prepare_mode();

uint16_t vid_get_mode();
void vid_set_mode(int mode);

void cur_set(int row, int col);
// Reads the cursor position; 1 when the cursor is hidden, else 0.
int cur_get(int* row, int* col);
// Style 9: block cursor; every other style: underline.
void cur_shape(int style);
void cur_hide();
