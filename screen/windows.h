// Framed pop-up windows with shadow, title and footer, and the clearing and
// scrolling of rectangles (always through the BIOS scroll service).
//
// Windows keep nothing: a caller paints what lies under a window again to
// close it (with the row below and the column to the right for a shadow).
#pragma once

#include <cstdint>

// A shadowed window casts a shadow one row down and one column right.
enum class WindowStyle { plain, shadowed };
constexpr uint16_t kShadowAttr = 0x07;

// title and footer may be null.
void win_open(int top, int left, int bottom, int right, uint16_t fill_attr, uint16_t frame_attr,
              WindowStyle style, const char* title, const char* footer);
void win_frame(int top, int left, int bottom, int right, uint16_t fill_attr, uint16_t frame_attr);
void win_shadow(int top, int left, int bottom, int right);
// The bottom edge of a window drawn again, with another footer (or none).
void win_footer(int bottom, int left, int right, uint16_t frame_attr, const char* footer);
void clear_screen(uint16_t attr);
void clear_rect(int top, int left, int bottom, int right, uint16_t attr);
void clear_inside(int top, int left, int bottom, int right, uint16_t attr);
void scroll_up(int top, int left, int bottom, int right, uint16_t attr, int lines);
void scroll_down(int top, int left, int bottom, int right, uint16_t attr, int lines);
