// Framed pop-up windows and the blanking and scrolling of rectangles.
//
// A window is only characters on the screen: a frame of code page 437 line
// characters (double horizontal edges, single vertical ones) around a blanked
// inside, optionally a shadow one row down and one column right, and an
// optional title and footer in brackets centred on the top and bottom edges.
// Blanking and scrolling always go through the BIOS scroll service; the frame
// and its texts go through the cell operations in the current output mode.
#include "screen/windows.h"

#include <cstring>

#include "platform/pc/platform.h"
#include "screen/cells.h"
#include "screen/video_state.h"

namespace {

constexpr int kTopLeftCorner = 0xD5;      // ╒
constexpr int kTopRightCorner = 0xB8;     // ╕
constexpr int kBottomLeftCorner = 0xD4;   // ╘
constexpr int kBottomRightCorner = 0xBE;  // ╛
constexpr int kHorizontalEdge = 0xCD;     // ═
constexpr int kVerticalEdge = 0xB3;       // │

uint8_t byte(int value) {
    return static_cast<uint8_t>(value);
}

// The title or footer on the border row, centred between the window's outer
// columns; left out when empty or too wide for the window.
void put_border_label(int row, int left, int right, uint16_t attr, const char* label) {
    if (label == nullptr || *label == '\0') return;
    const int width = right - left + 1;
    const int label_width = static_cast<int>(std::strlen(label)) + 2;
    if (label_width >= width) return;
    const int start = left + (width - label_width) / 2;
    put_str(row, start, attr, "[");
    put_str(row, start + 1, attr, label);
    put_str(row, start + label_width - 1, attr, "]");
}

}  // namespace

void win_open(int top, int left, int bottom, int right, uint16_t fill_attr, uint16_t frame_attr,
              WindowStyle style, const char* title, const char* footer) {
    win_frame(top, left, bottom, right, fill_attr, frame_attr);
    if (style == WindowStyle::shadowed) win_shadow(top, left, bottom, right);
    put_border_label(top, left, right, frame_attr, title);
    put_border_label(bottom, left, right, frame_attr, footer);
}

void win_frame(int top, int left, int bottom, int right, uint16_t fill_attr, uint16_t frame_attr) {
    clear_inside(top, left, bottom, right, fill_attr);
    put_char(top, left, frame_attr, kTopLeftCorner);
    put_char(top, right, frame_attr, kTopRightCorner);
    put_char(bottom, left, frame_attr, kBottomLeftCorner);
    put_char(bottom, right, frame_attr, kBottomRightCorner);
    const int edge_length = right - left - 1;
    if (edge_length != 0) {
        put_char_rep(top, left + 1, frame_attr, kHorizontalEdge, edge_length);
        put_char_rep(bottom, left + 1, frame_attr, kHorizontalEdge, edge_length);
    }
    for (int row = top + 1; row <= bottom - 1; ++row) {
        put_char(row, left, frame_attr, kVerticalEdge);
        put_char(row, right, frame_attr, kVerticalEdge);
    }
}

void win_footer(int bottom, int left, int right, uint16_t frame_attr, const char* footer) {
    if (right - left > 1)
        put_char_rep(bottom, left + 1, frame_attr, kHorizontalEdge, right - left - 1);
    put_border_label(bottom, left, right, frame_attr, footer);
}

// A shadow that would leave the screen is not drawn at all, not even in part.
void win_shadow(int top, int left, int bottom, int right) {
    if (top + 1 > bottom || bottom + 1 > video_state.rows - 1 || right + 1 > video_state.cols - 1)
        return;
    set_attr(bottom + 1, left + 1, kShadowAttr, right - left + 1);
    shade_column(top + 1, right + 1, kShadowAttr, bottom - top + 1);
}

void clear_screen(uint16_t attr) {
    bios_scroll_up(0, byte(attr), 0, 0, byte(video_state.rows - 1), byte(video_state.cols - 1));
    bios_set_cursor_pos(0, 0);
}

void clear_rect(int top, int left, int bottom, int right, uint16_t attr) {
    if (top > bottom || left > right) return;
    bios_scroll_up(0, byte(attr), byte(top), byte(left), byte(bottom), byte(right));
}

void clear_inside(int top, int left, int bottom, int right, uint16_t attr) {
    clear_rect(top + 1, left + 1, bottom - 1, right - 1, attr);
}

void scroll_up(int top, int left, int bottom, int right, uint16_t attr, int lines) {
    bios_scroll_up(byte(lines), byte(attr), byte(top), byte(left), byte(bottom), byte(right));
}

void scroll_down(int top, int left, int bottom, int right, uint16_t attr, int lines) {
    bios_scroll_down(byte(lines), byte(attr), byte(top), byte(left), byte(bottom), byte(right));
}
