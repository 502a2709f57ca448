// The console: the BIOS keyboard read (int 16h), the program's read of a
// key or a host event (which takes a resize or a mouse report with it), and
// the DOS console output (int 21h AH=02h), a teletype that writes at the
// BIOS cursor of page 0.
//
// A printable byte takes the attribute already in its cell; the cursor then
// moves right, to the next row after the last column. A line feed on the
// last row scrolls the whole screen up, the new row blank in attribute 07h.
// Where the PC is told to (console_characters), the bytes of a character
// beyond ASCII in the user's character set show as that character, a wide
// one in two cells, its cell's byte the code page 437 one or '?'.
#include "platform/pc/cp437.h"
#include "platform/pc/host.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/pc.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/system/unicode.h"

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

void next_column(BiosCursor& cursor) {
    if (++cursor.col < pc_screen_columns()) return;
    cursor.col = 0;
    next_row(cursor);
}

void put_cell(BiosCursor& cursor, uint8_t ch, uint32_t character) {
    bios_set_cursor_pos(cursor.row, cursor.col);
    bios_write_cell(ch, bios_read_cell().attr, 1);
    if (character) {
        video_text(pc_active_segment())[cursor.row * pc_screen_columns() + cursor.col].character =
            character;
    }
    next_column(cursor);
}

void put_printable(BiosCursor& cursor, uint8_t ch) {
    put_cell(cursor, ch, 0);
}

void put_character(BiosCursor& cursor, char32_t character) {
    const uint8_t byte = cp437_byte_for(character).value_or('?');
    if (character_form(character) != CharacterForm::wide) {
        put_cell(cursor, byte, character);
        return;
    }
    // A wide character never parts at the end of a row.
    if (cursor.col + 1 == pc_screen_columns()) put_printable(cursor, ' ');
    put_cell(cursor, byte, character | kTextWide);
    put_cell(cursor, ' ', kTextWideTail);
}

// The bytes that a UTF-8 character starting with lead takes, 0 when lead
// starts none.
size_t utf8_length_of(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Bytes that make no character show as the PC showed them.
void put_pending_bytes(BiosCursor& cursor) {
    for (char byte : pc().console_character)
        put_printable(cursor, static_cast<uint8_t>(byte));
    pc().console_character.clear();
}

void put_user_byte(BiosCursor& cursor, uint8_t ch) {
    if (dos_user_charset() == UserCharset::latin1) {
        put_character(cursor, ch);
        return;
    }
    std::string& pending = pc().console_character;
    const bool continues = !pending.empty() && (ch & 0xC0) == 0x80;
    if (!continues) put_pending_bytes(cursor);
    pending.push_back(static_cast<char>(ch));
    const size_t length = utf8_length_of(static_cast<uint8_t>(pending[0]));
    if (length != 0 && pending.size() < length) return;
    const Utf8Character decoded = utf8_decode(pending.data(), pending.size());
    if (decoded.length == 0) {
        put_pending_bytes(cursor);
        return;
    }
    put_character(cursor, decoded.code_point);
    pending.clear();
}

void teletype(uint8_t ch) {
    BiosCursor cursor = bios_read_cursor();
    if (pc().console_characters && ch >= 0x80) {
        put_user_byte(cursor, ch);
        bios_set_cursor_pos(cursor.row, cursor.col);
        return;
    }
    put_pending_bytes(cursor);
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

std::optional<BiosKey> bios_key_waiting() {
    return host().key_waiting();
}

void dos_console_out(uint8_t ch) {
    teletype(ch);
    host().console_written(ch);
}
