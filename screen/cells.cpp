// Character output and saved screen areas, in the output mode that
// VideoState gives at the moment of each call.
//
// The text screen is display page 0 at offset 0 of video_seg: cols cells a
// row (80 on the PC's own screen), each cell a character byte then an
// attribute byte, and beside them each cell's text. In the BIOS mode every
// cell is reached by moving the cursor there, so the operations put the
// cursor back before they return (set_cell_attr excepted); the text, which
// no BIOS call knows, is reached directly in every mode.
#include "screen/cells.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/pc/platform.h"
#include "screen/video_state.h"

namespace {

constexpr int kBytesPerCell = 2;
constexpr uint8_t kRetraceBit = 0x01;
// fill_rect's row buffer holds the screen's width and four bytes more, as
// the PC's 84 bytes did for 80 columns.
constexpr int kFillRowSlack = 3;

int last_column() {
    return video_state.cols - 1;
}

enum class OutputMode { direct, retrace_wait, bios };

// The retrace wait reads the colour adapter's status port; a monochrome
// adapter has none there (and shows no snow), so it is written directly.
OutputMode output_mode() {
    if (video_state.use_bios) return OutputMode::bios;
    if (video_state.snow_check && !video_state.mono_adapter) return OutputMode::retrace_wait;
    return OutputMode::direct;
}

uint8_t* cell_address(int row, int col) {
    return video_memory(video_state.video_seg) + (row * video_state.cols + col) * kBytesPerCell;
}

VideoText* text_address(int row, int col) {
    return video_text(video_state.video_seg) + row * video_state.cols + col;
}

// Returns at the start of a retrace interval, when the colour graphics
// adapter takes one access without snow.
void wait_retrace() {
    while (port_in(kRetraceStatusPort) & kRetraceBit) {
    }
    while (!(port_in(kRetraceStatusPort) & kRetraceBit)) {
    }
}

// One access to video memory in a direct mode; in the retrace-wait mode it
// follows a retrace wait, optionally with interrupts masked so that no
// interrupt pushes the access out of the interval.
template <typename Access>
void video_access(OutputMode mode, bool mask_interrupts, Access access) {
    if (mode != OutputMode::retrace_wait) {
        access();
        return;
    }
    if (mask_interrupts) cpu_disable_interrupts();
    wait_retrace();
    access();
    if (mask_interrupts) cpu_enable_interrupts();
}

// Copies bytes between video memory and a save buffer, in either direction:
// one block, or in the retrace-wait mode every byte after its own wait.
void copy_video_bytes(uint8_t* to, const uint8_t* from, int bytes, OutputMode mode) {
    if (mode == OutputMode::direct) {
        std::memcpy(to, from, static_cast<size_t>(bytes));
        return;
    }
    for (int i = 0; i < bytes; ++i) {
        wait_retrace();
        to[i] = from[i];
    }
}

// Remembers the cursor (when active) and puts it back when it goes.
class CursorKeeper {
  public:
    explicit CursorKeeper(bool active = true) : active_(active) {
        if (active_) cur_get(&row_, &col_);
    }
    ~CursorKeeper() {
        if (active_) cur_set(row_, col_);
    }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

  private:
    bool active_;
    int row_ = 0;
    int col_ = 0;
};

// One column right; after the last column on to column 0 of the next row.
void cur_advance() {
    int row = 0;
    int col = 0;
    cur_get(&row, &col);
    if (++col > last_column()) {
        col = 0;
        ++row;
    }
    cur_set(row, col);
}

// A recolour gives the cell the attribute's look: its character stays, its
// own look goes.
void keep_character_only(int row, int col) {
    text_address(row, col)->look = CellLook{};
}

// The BIOS writes the character back with the attribute; the cell's
// character, which the BIOS does not know, stays.
void recolour_cell_by_bios(int row, int col, uint16_t attr) {
    cur_set(row, col);
    const BiosCell cell = bios_read_cell();
    const uint32_t character = text_address(row, col)->character;
    bios_write_cell(cell.ch, static_cast<uint8_t>(attr), 1);
    text_address(row, col)->character = character;
}

template <typename CellVisit>
void for_each_cell(int top, int left, int bottom, int right, CellVisit visit) {
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col)
            visit(row, col);
    }
}

void put_cells_by_bios(int row, int col, uint16_t attr, const char* text, int count) {
    CursorKeeper keeper;
    cur_set(row, col);
    for (; *text != '\0' && count > 0; ++text, --count) {
        bios_write_cell(static_cast<uint8_t>(*text), static_cast<uint8_t>(attr), 1);
        cur_advance();
    }
}

void set_attr_by_bios(int row, int col, uint16_t attr, int count) {
    CursorKeeper keeper;
    for (; count > 0 && col <= last_column(); ++col, --count)
        recolour_cell_by_bios(row, col, attr);
}

}  // namespace

void put_cells(int row, int col, uint16_t attr, const char* text, int count) {
    const OutputMode mode = output_mode();
    if (mode == OutputMode::bios) {
        put_cells_by_bios(row, col, attr, text, count);
        return;
    }
    uint8_t* cell = cell_address(row, col);
    VideoText* cell_text = text_address(row, col);
    for (; count > 0 && *text != '\0'; --count, ++text, cell += kBytesPerCell) {
        video_access(mode, true, [&] {
            cell[0] = static_cast<uint8_t>(*text);
            cell[1] = static_cast<uint8_t>(attr);
        });
        *cell_text++ = VideoText{};
    }
}

void put_text_cells(int row, int col, const TextCell* cells, int count) {
    const OutputMode mode = output_mode();
    VideoText* cell_text = text_address(row, col);
    if (mode == OutputMode::bios) {
        CursorKeeper keeper;
        cur_set(row, col);
        for (int i = 0; i < count; ++i) {
            bios_write_cell(cells[i].ch, cells[i].attr, 1);
            cur_advance();
        }
    } else {
        uint8_t* cell = cell_address(row, col);
        for (int i = 0; i < count; ++i, cell += kBytesPerCell) {
            video_access(mode, true, [&] {
                cell[0] = cells[i].ch;
                cell[1] = cells[i].attr;
            });
        }
    }
    for (int i = 0; i < count; ++i)
        cell_text[i] = cells[i].text;
}

void put_strn(int row, int col, uint16_t attr, const char* text, int n) {
    put_cells(row, col, attr, text, n);
}

void put_str(int row, int col, uint16_t attr, const char* text) {
    put_cells(row, col, attr, text, static_cast<int>(std::strlen(text)));
}

void put_char(int row, int col, uint16_t attr, int ch) {
    const char text[2] = {static_cast<char>(ch), '\0'};
    put_cells(row, col, attr, text, 1);
}

void put_char_rep(int row, int col, uint16_t attr, int ch, int count) {
    for (; count > 0; --count) {
        put_char(row, col, attr, ch);
        if (++col > last_column()) {
            col = 0;
            if (++row >= video_state.rows) row = 0;
        }
    }
}

void set_attr(int row, int col, uint16_t attr, int count) {
    const OutputMode mode = output_mode();
    if (mode == OutputMode::bios) {
        set_attr_by_bios(row, col, attr, count);
        return;
    }
    uint8_t* attribute = cell_address(row, col) + 1;
    for (; count > 0; --count, attribute += kBytesPerCell, ++col) {
        video_access(mode, true, [&] { *attribute = static_cast<uint8_t>(attr); });
        keep_character_only(row, col);
    }
}

void set_cell_attr(int row, int col, uint16_t attr) {
    const OutputMode mode = output_mode();
    if (mode == OutputMode::bios) {
        recolour_cell_by_bios(row, col, attr);
        return;
    }
    uint8_t* attribute = cell_address(row, col) + 1;
    video_access(mode, false, [&] { *attribute = static_cast<uint8_t>(attr); });
    keep_character_only(row, col);
}

void shade_column(int top, int col, uint16_t attr, int count) {
    const CursorKeeper keeper(output_mode() == OutputMode::bios);
    for (int row = top; row < top + count && row < video_state.rows; ++row) {
        set_cell_attr(row, col, attr);
    }
}

// The row is bounded so that an over-wide rectangle writes no further than
// the PC's row buffer let it.
void fill_rect(int top, int left, int bottom, int right, int ch, uint16_t attr) {
    const int width = std::clamp(right - left + 1, 0, video_state.cols + kFillRowSlack);
    const std::string row_text(static_cast<size_t>(width), static_cast<char>(ch));
    for (int row = top; row <= bottom; ++row)
        put_str(row, left, attr, row_text.c_str());
}

void scr_save(int top, int left, int bottom, int right, uint8_t* buffer) {
    const OutputMode mode = output_mode();
    if (mode == OutputMode::bios) {
        CursorKeeper keeper;
        for_each_cell(top, left, bottom, right, [&](int row, int col) {
            cur_set(row, col);
            const BiosCell cell = bios_read_cell();
            *buffer++ = cell.ch;
            *buffer++ = cell.attr;
        });
        return;
    }
    const int row_bytes = (right - left + 1) * kBytesPerCell;
    for (int row = top; row <= bottom; ++row, buffer += row_bytes) {
        copy_video_bytes(buffer, cell_address(row, left), row_bytes, mode);
    }
}

void scr_save_text(int top, int left, int bottom, int right, VideoText* buffer) {
    const int width = right - left + 1;
    for (int row = top; row <= bottom; ++row, buffer += width)
        std::copy_n(text_address(row, left), width, buffer);
}

void scr_restore_text(int top, int left, int bottom, int right, const VideoText* buffer) {
    const int width = right - left + 1;
    for (int row = top; row <= bottom; ++row, buffer += width)
        std::copy_n(buffer, width, text_address(row, left));
}

void scr_restore(int top, int left, int bottom, int right, const uint8_t* buffer) {
    const OutputMode mode = output_mode();
    if (mode == OutputMode::bios) {
        CursorKeeper keeper;
        for_each_cell(top, left, bottom, right, [&](int row, int col) {
            cur_set(row, col);
            bios_write_cell(buffer[0], buffer[1], 1);
            buffer += kBytesPerCell;
        });
        return;
    }
    const int row_bytes = (right - left + 1) * kBytesPerCell;
    for (int row = top; row <= bottom; ++row, buffer += row_bytes) {
        copy_video_bytes(cell_address(row, left), buffer, row_bytes, mode);
        std::fill_n(text_address(row, left), right - left + 1, VideoText{});
    }
}
