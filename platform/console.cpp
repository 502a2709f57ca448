// The console: the BIOS keyboard read (int 16h), the program's read of a
// key or a host event (which takes a resize or a mouse report with it), and
// the DOS console output (int 21h AH=02h), a teletype that writes at the
// BIOS cursor of page 0.
//
// A printable byte takes the attribute already in its cell; the cursor then
// moves right, to the next row after the last column. A line feed on the
// last row scrolls the whole screen up, the new row blank in attribute 07h.
#include "platform/host.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/pc_lifecycle.h"

namespace {

constexpr uint8_t kBell = 0x07;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr int kTabStop = 8;
constexpr uint8_t kScrolledInAttr = 0x07;

void next_row(BiosCursor& cursor) {
    int last_row = pc_screen_rows() - 1;
    if (cursor.row < last_row) {
        ++cursor.row;
        return;
    }
    cursor.row = static_cast<uint8_t>(last_row);
    bios_scroll_up(1, kScrolledInAttr, 0, 0, cursor.row,
                   static_cast<uint8_t>(pc_screen_columns() - 1));
}

void put_printable(BiosCursor& cursor, uint8_t ch) {
    bios_set_cursor_pos(cursor.row, cursor.col);
    bios_write_cell(ch, bios_read_cell().attr, 1);
    if (++cursor.col < pc_screen_columns()) return;
    cursor.col = 0;
    next_row(cursor);
}

void teletype(uint8_t ch) {
    BiosCursor cursor = bios_read_cursor();
    switch (ch) {
        case kBell:
            return;
        case kBackspace:
            if (cursor.col > 0) --cursor.col;
            break;
        case kCarriageReturn:
            cursor.col = 0;
            break;
        case kLineFeed:
            next_row(cursor);
            break;
        case kTab:
            // DOS expands a tab on the console to the next multiple of 8.
            do {
                put_printable(cursor, ' ');
            } while (cursor.col % kTabStop != 0);
            break;
        default:
            put_printable(cursor, ch);
            break;
    }
    bios_set_cursor_pos(cursor.row, cursor.col);
}

}  // namespace

BiosKey bios_read_key() {
    // A print command is over once the program waits for the user again.
    printer_end_job();
    BiosKey key = host().read_key();
    pc().typed_character = 0;
    busy_screen_reset();
    return key;
}

BiosInput bios_read_input() {
    printer_end_job();
    BiosInput input = host().read_input();
    if (input.event == HostEvent::resize) pc_take_requested_display_size();
    if (input.event == HostEvent::mouse) mouse_take_report();
    pc().typed_character = input.event ? 0 : input.character;
    busy_screen_reset();
    return input;
}

char32_t bios_typed_character() {
    return pc().typed_character;
}

void dos_console_out(uint8_t ch) {
    teletype(ch);
    host().console_written(ch);
}
