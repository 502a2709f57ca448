// The BIOS video service (int 10h) in text mode, on the emulated PC.
//
// Page 0 lies at offset 0 of the mode's segment: B000h in mode 7, B800h in
// every other mode. A cell is (row * columns + col) * 2, with the display's
// columns (80 on the PC's own screen): the character, then the attribute.
// Cells past the end of the segment are not there: stores to them vanish and
// loads give FFh, as on an open bus. Each cell's text (video_text) goes with
// it: a scroll moves it, a write of the cell's byte makes it 0.
#include <algorithm>
#include <cstring>

#include "platform/pc/pc.h"

namespace {

constexpr uint8_t kMonoMode = 7;
constexpr uint8_t kKeepMemoryBit = 0x80;  // set mode without clearing memory

// The cursor shape a mode starts with: underline in the last two scan lines.
struct CursorShape {
    uint8_t start_line;
    uint8_t end_line;
};
constexpr CursorShape kMonoUnderline{11, 12};
constexpr CursorShape kColourUnderline{6, 7};

uint8_t* active_memory() {
    return video_memory(pc_active_segment());
}

int cursor_offset() {
    const BiosVideoState& video = pc().video;
    return (video.cursor_row * pc_screen_columns() + video.cursor_col) * 2;
}

// The rectangle of a scroll, clipped to the screen; empty when nothing is left.
struct ScrollRect {
    int top, left, bottom, right;
    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
    int width_bytes() const { return width() * 2; }
    bool empty() const { return top > bottom || left > right; }
};

ScrollRect clip_to_screen(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    return ScrollRect{top, left, std::min<int>(bottom, pc_screen_rows() - 1),
                      std::min<int>(right, pc_screen_columns() - 1)};
}

int first_cell(const ScrollRect& rect, int row) {
    return row * pc_screen_columns() + rect.left;
}

uint8_t* rect_row(const ScrollRect& rect, int row) {
    return active_memory() + first_cell(rect, row) * 2;
}

VideoText* rect_text_row(const ScrollRect& rect, int row) {
    return video_text(pc_active_segment()) + first_cell(rect, row);
}

// Row `to` of the rectangle takes the cells of row `from`.
void copy_row(const ScrollRect& rect, int to, int from) {
    std::memcpy(rect_row(rect, to), rect_row(rect, from), rect.width_bytes());
    std::memcpy(rect_text_row(rect, to), rect_text_row(rect, from),
                static_cast<size_t>(rect.width()) * sizeof(VideoText));
}

void blank_row(const ScrollRect& rect, int row, uint8_t attr) {
    uint8_t* cell = rect_row(rect, row);
    for (int col = rect.left; col <= rect.right; ++col, cell += 2) {
        cell[0] = ' ';
        cell[1] = attr;
    }
    std::fill_n(rect_text_row(rect, row), rect.width(), VideoText{});
}

// Moves the rectangle's rows by lines (up when negative), blanking the rows
// that are freed; lines 0, or as many as the rectangle is high, blanks it.
void scroll(int lines, uint8_t attr, const ScrollRect& rect) {
    if (rect.empty()) return;
    int distance = lines < 0 ? -lines : lines;
    if (distance == 0 || distance >= rect.height()) distance = rect.height();
    int kept = rect.height() - distance;
    if (lines < 0) {
        for (int i = 0; i < kept; ++i)
            copy_row(rect, rect.top + i, rect.top + distance + i);
        for (int row = rect.top + kept; row <= rect.bottom; ++row)
            blank_row(rect, row, attr);
    } else {
        for (int i = kept - 1; i >= 0; --i)
            copy_row(rect, rect.top + distance + i, rect.top + i);
        for (int row = rect.top; row < rect.top + distance; ++row)
            blank_row(rect, row, attr);
    }
}

}  // namespace

void bios_set_mode(uint8_t mode) {
    Pc& p = pc();
    p.video.mode = mode;
    p.video.page = 0;
    p.video.cursor_row = 0;
    p.video.cursor_col = 0;
    CursorShape shape = (mode & 0x7F) == kMonoMode ? kMonoUnderline : kColourUnderline;
    p.video.cursor_start_line = shape.start_line;
    p.video.cursor_end_line = shape.end_line;
    pc_sync_bios_data();
    if (!(mode & kKeepMemoryBit)) pc_blank_video_memory(pc_active_segment());
}

uint8_t bios_get_mode() {
    return pc().video.mode;
}

void bios_set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    pc().video.cursor_start_line = start_line;
    pc().video.cursor_end_line = end_line;
    pc_sync_bios_data();
}

void bios_set_cursor_pos(uint8_t row, uint8_t col) {
    pc().video.cursor_row = row;
    pc().video.cursor_col = col;
    pc_sync_bios_data();
}

BiosCursor bios_read_cursor() {
    const BiosVideoState& video = pc().video;
    return BiosCursor{video.cursor_row, video.cursor_col, video.cursor_start_line,
                      video.cursor_end_line};
}

void bios_select_page(uint8_t page) {
    pc().video.page = page;
    pc_sync_bios_data();
}

void bios_scroll_up(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
    scroll(-lines, attr, clip_to_screen(top, left, bottom, right));
}

void bios_scroll_down(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                      uint8_t right) {
    scroll(lines, attr, clip_to_screen(top, left, bottom, right));
}

BiosCell bios_read_cell() {
    int offset = cursor_offset();
    if (offset >= pc_video_segment_bytes()) return BiosCell{0xFF, 0xFF};
    const uint8_t* cell = active_memory() + offset;
    return BiosCell{cell[0], cell[1]};
}

void bios_write_cell(uint8_t ch, uint8_t attr, uint16_t count) {
    uint8_t* memory = active_memory();
    VideoText* text = video_text(pc_active_segment());
    for (int offset = cursor_offset(); count > 0 && offset < pc_video_segment_bytes();
         --count, offset += 2) {
        memory[offset] = ch;
        memory[offset + 1] = attr;
        text[offset / 2] = VideoText{};
    }
}
