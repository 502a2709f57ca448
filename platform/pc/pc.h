// The emulated PC: the hardware state that the BIOS and DOS operations of
// platform.h work on, and that a host presents.
//
// There is one PC per process. A host configures it at start (pc_reset) and
// reads it to show the screen; tests reset it between cases.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc/platform.h"

// The least video memory a segment holds: 32 KiB, as on the PC (room for 50
// rows of 80 cells). A larger display has segments of more such blocks.
constexpr int kVideoSegmentBytes = 0x8000;

// The display's size: the rows and columns of text that the glass shows in
// every text mode. The BIOS data area reports it (0040:0084 rows - 1,
// 0040:004A columns), and video memory holds it row by row, a cell at
// (row * columns + column) * 2.
struct DisplaySize {
    int rows = 25;
    int cols = 80;
    bool operator==(const DisplaySize&) const = default;
};
// The largest display: its rows and columns each fit a byte, as the BIOS's
// cursor and scroll coordinates do.
constexpr int kMaxDisplayRows = 255;
constexpr int kMaxDisplayColumns = 255;

// How the PC looks when it starts: the adapter, its mode and the BIOS bytes
// that display detection reads.
struct PcConfig {
    bool mono_adapter = false;    // equipment list bits 4-5 = 11b
    bool ega_present = true;      // the EGA information call answers
    uint8_t video_mode = 3;       // as bios_get_mode reports it at start
    uint8_t rows_minus_one = 24;  // the display's rows - 1 (0040:0084)
    uint16_t cols = 80;           // the display's columns (0040:004A)
    uint8_t active_page = 0;      // BIOS data area 0040:0062
    uint64_t heap_budget_bytes = 64ull << 20;
    // The character set of the user's names and typing (dos_user_charset).
    UserCharset user_charset = UserCharset::utf8;
    // The console shows the user's characters beyond ASCII (a typed file
    // name in a message) as themselves, not as the code page 437 glyphs of
    // their bytes as the PC did.
    bool console_characters = false;
    // The environment that dos_getenv sees.
    std::map<std::string, std::string> environment{};
};

struct BiosVideoState {
    uint8_t mode = 3;
    uint8_t page = 0;
    uint8_t cursor_row = 0;
    uint8_t cursor_col = 0;
    uint8_t cursor_start_line = 6;
    uint8_t cursor_end_line = 7;
};

struct Pc {
    std::vector<uint8_t> mono_memory;    // B000h
    std::vector<uint8_t> colour_memory;  // B800h
    // The text beside each segment's cells (video_text).
    std::vector<VideoText> mono_text;
    std::vector<VideoText> colour_text;
    // The clusters that video text names, by number, and each one's number.
    std::deque<std::u32string> clusters;
    std::map<std::u32string, uint32_t, std::less<>> cluster_numbers;
    // The look of each attribute byte (video_set_attribute_look).
    std::array<CellLook, 256> attribute_looks{};
    DisplaySize display;
    // The size the host asked for, which the display takes with the resize
    // event (host_events.h).
    DisplaySize requested_display;
    BiosVideoState video;
    std::array<uint8_t, 256> bios_data{};  // segment 0040h
    uint16_t equipment_word = 0;
    uint8_t ega_answer = 0x10;  // BL after the EGA information call
    uint8_t retrace_status = 0;
    int interrupts_disabled = 0;  // cli calls, for tests
    int interrupts_enabled = 0;   // sti calls, for tests
    std::map<std::string, std::string> environment;
    UserCharset user_charset = UserCharset::utf8;
    bool console_characters = false;
    // The bytes of a UTF-8 character that the console has had only part of.
    std::string console_character;
    // The character beyond ASCII that the last key read typed, or 0
    // (bios_typed_character).
    char32_t typed_character = 0;
};

Pc& pc();

// Puts the PC into its power-on state for config: the display of its size,
// memory blank (spaces in attribute 07h), cursor at (0, 0), exit routines,
// heap use and host events cleared.
void pc_reset(const PcConfig& config);

// The video memory of the current mode: B000h in mode 7, else B800h.
const uint8_t* pc_active_video_memory();
// The display's rows and columns.
int pc_screen_rows();
int pc_screen_columns();
// Bytes in each video segment: the display's, rounded up to whole blocks of
// kVideoSegmentBytes.
int pc_video_segment_bytes();

// Gives the display a new size (each side bounded to 1 up to the largest):
// both segments sized to fit and blank, the BIOS data area reporting it, the
// cursor kept on the screen. The mode stays.
void pc_set_display_size(DisplaySize size);
// The host's request for a new display size: posts the resize event unless
// that size is already the one asked for.
void pc_request_display_size(DisplaySize size);
// The display takes the size last asked for (bios_read_input, as it returns
// the resize event).
void pc_take_requested_display_size();

// The segment of the current mode: B000h in mode 7, else B800h.
uint16_t pc_active_segment();
// Fills a whole video segment with spaces in attribute 07h, their text 0.
void pc_blank_video_memory(uint16_t segment);
// Copies the video state and the display's size into the BIOS data area
// bytes that mirror them (mode, columns, cursor, cursor shape, active page,
// rows).
void pc_sync_bios_data();

// A setting of the environment that the PC cannot start with. The message
// is one line for standard error.
struct UnusableSetting : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The PC for this process: its environment (environ) and a heap budget from
// KORVANE_HEAP (bytes, optional K, M or G suffix, e.g. 512K), by default
// (unset or empty) the memory available at start-up. Throws UnusableSetting
// for any other KORVANE_HEAP. The adapter fields keep their defaults.
PcConfig pc_config_from_process();
