// Text, attributes and saved areas of the screen, in the output mode that
// VideoState chooses: direct video memory, direct with a retrace wait before
// each access, or the BIOS video service.
//
// A save buffer holds a rectangle row by row, each cell as character then
// attribute: (bottom - top + 1) * (right - left + 1) * 2 bytes. Beside it a
// text buffer may hold the text of the same cells (VideoText, platform.h),
// one a cell in the same order.
//
// Every write of a cell's character gives it no text; only put_text_cells
// and scr_restore_text give cells text.
#pragma once

#include <cstdint>

#include "platform/pc/platform.h"

// Writes at most count characters of text (stopping at its NUL) from (row, col).
void put_cells(int row, int col, uint16_t attr, const char* text, int count);
void put_strn(int row, int col, uint16_t attr, const char* text, int n);
void put_str(int row, int col, uint16_t attr, const char* text);
// A character code of 0 writes nothing.
void put_char(int row, int col, uint16_t attr, int ch);
// Writes ch count times, wrapping to the next row after the last column and
// to row 0 after the last row.
void put_char_rep(int row, int col, uint16_t attr, int ch, int count);
void set_attr(int row, int col, uint16_t attr, int count);
void set_cell_attr(int row, int col, uint16_t attr);
// Gives count cells from (top, col) downwards attr, stopping at the last row.
void shade_column(int top, int col, uint16_t attr, int count);
void fill_rect(int top, int left, int bottom, int right, int ch, uint16_t attr);
void scr_save(int top, int left, int bottom, int right, uint8_t* buffer);
void scr_restore(int top, int left, int bottom, int right, const uint8_t* buffer);

// A cell with its text, as the modern presentation writes characters.
struct TextCell {
    uint8_t ch;
    uint8_t attr;
    VideoText text;
    bool operator==(const TextCell&) const = default;
};
// Writes count cells from (row, col), their characters, attributes and text.
void put_text_cells(int row, int col, const TextCell* cells, int count);
// The text of the rectangle's cells, beside scr_save and scr_restore
// (saved_area.h keeps both).
void scr_save_text(int top, int left, int bottom, int right, VideoText* buffer);
void scr_restore_text(int top, int left, int bottom, int right, const VideoText* buffer);

// Bytes that a save buffer of the rectangle needs.
constexpr int scr_save_bytes(int top, int left, int bottom, int right) {
    return (bottom - top + 1) * (right - left + 1) * 2;
}
