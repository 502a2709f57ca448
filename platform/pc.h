// The emulated PC: the hardware state that the BIOS and DOS operations of
// platform.h work on, and that a host presents.
//
// There is one PC per process. A host configures it at start (pc_reset) and
// reads it to show the screen; tests reset it between cases.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int kScreenColumns = 80;
constexpr int kVideoSegmentBytes = 0x8000;  // 32 KiB, room for 50 rows of 80 cells

// How the PC looks when it starts: the adapter, its mode and the BIOS bytes
// that display detection reads.
struct PcConfig {
    bool mono_adapter = false;    // equipment list bits 4-5 = 11b
    bool ega_present = true;      // the EGA information call answers
    uint8_t video_mode = 3;       // as bios_get_mode reports it at start
    uint8_t rows_minus_one = 24;  // BIOS data area 0040:0084
    uint8_t active_page = 0;      // BIOS data area 0040:0062
    uint64_t heap_budget_bytes = 64ull << 20;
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
    std::array<uint8_t, kVideoSegmentBytes> mono_memory{};    // B000h
    std::array<uint8_t, kVideoSegmentBytes> colour_memory{};  // B800h
    BiosVideoState video;
    std::array<uint8_t, 256> bios_data{};  // segment 0040h
    uint16_t equipment_word = 0;
    uint8_t ega_answer = 0x10;  // BL after the EGA information call
    uint8_t retrace_status = 0;
    int interrupts_disabled = 0;  // cli calls, for tests
    int interrupts_enabled = 0;   // sti calls, for tests
    std::map<std::string, std::string> environment;
};

Pc& pc();

// Puts the PC into its power-on state for config: memory blank (spaces in
// attribute 07h), cursor at (0, 0), exit routines and heap use cleared.
void pc_reset(const PcConfig& config);

// The video memory of the current mode: B000h in mode 7, else B800h.
const uint8_t* pc_active_video_memory();
// Rows on the screen as the BIOS data area says (byte 0x84 plus 1).
int pc_screen_rows();

// The segment of the current mode: B000h in mode 7, else B800h.
uint16_t pc_active_segment();
// Fills a whole video segment with spaces in attribute 07h.
void pc_blank_video_memory(uint16_t segment);
// pc_screen_rows, but no more rows than a video segment holds (204).
int pc_memory_rows();
// Copies the video state into the BIOS data area bytes that mirror it
// (mode, cursor, cursor shape, active page).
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
