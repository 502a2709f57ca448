// The emulated PC's hardware: its video memory, the BIOS data area, the
// equipment word, the EGA answer, the retrace status port and the
// interrupt flag, and its power-on state; and the host it is connected to.
//
// BIOS data area bytes kept in step with the video state (segment 0040h):
// 0x49 mode, 0x4A columns (word), 0x50/0x51 page 0 cursor column and row,
// 0x60/0x61 cursor end and start line, 0x62 active page, 0x84 rows - 1.
#include <algorithm>
#include <cassert>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/pc_lifecycle.h"

namespace {

constexpr uint16_t kMonoEquipment = 0x30;    // initial mode 80x25 monochrome
constexpr uint16_t kColourEquipment = 0x20;  // initial mode 80x25 colour
constexpr uint8_t kEgaMemory256K = 0x03;     // BL from an EGA with 256 KiB
constexpr uint8_t kNoEgaAnswer = 0x10;       // the request code, unchanged

Host* installed_host = nullptr;

}  // namespace

void install_host(Host* host) {
    installed_host = host;
}

bool host_installed() {
    return installed_host != nullptr;
}

Host& host() {
    assert(installed_host != nullptr && "install_host before any BIOS or DOS call");
    return *installed_host;
}

Pc& pc() {
    static Pc the_pc;
    return the_pc;
}

void pc_reset(const PcConfig& config) {
    Pc& p = pc();
    pc_blank_video_memory(kMonoSegment);
    pc_blank_video_memory(kColourSegment);
    p.video = BiosVideoState{};
    p.video.mode = config.video_mode;
    p.video.page = config.active_page;
    p.bios_data.fill(0);
    p.bios_data[0x4A] = kScreenColumns;
    p.bios_data[0x84] = config.rows_minus_one;
    pc_sync_bios_data();
    p.equipment_word = config.mono_adapter ? kMonoEquipment : kColourEquipment;
    p.ega_answer = config.ega_present ? kEgaMemory256K : kNoEgaAnswer;
    p.retrace_status = 0;
    p.interrupts_disabled = 0;
    p.interrupts_enabled = 0;
    p.environment = config.environment;

    printer_end_job();
    exit_routines_reset();
    far_heap_reset(config.heap_budget_bytes);
    host_events_reset();
    busy_screen_reset();
}

void pc_sync_bios_data() {
    Pc& p = pc();
    p.bios_data[0x49] = p.video.mode & 0x7F;
    p.bios_data[0x50] = p.video.cursor_col;
    p.bios_data[0x51] = p.video.cursor_row;
    p.bios_data[0x60] = p.video.cursor_end_line;
    p.bios_data[0x61] = p.video.cursor_start_line;
    p.bios_data[0x62] = p.video.page;
}

void pc_blank_video_memory(uint16_t segment) {
    uint8_t* memory = video_memory(segment);
    for (int i = 0; i < kVideoSegmentBytes; i += 2) {
        memory[i] = ' ';
        memory[i + 1] = 0x07;
    }
}

uint16_t pc_active_segment() {
    return (pc().video.mode & 0x7F) == 7 ? kMonoSegment : kColourSegment;
}

const uint8_t* pc_active_video_memory() {
    return video_memory(pc_active_segment());
}

int pc_screen_rows() {
    return pc().bios_data[0x84] + 1;
}

int pc_memory_rows() {
    return std::min(pc_screen_rows(), kVideoSegmentBytes / (kScreenColumns * 2));
}

uint8_t* video_memory(uint16_t segment) {
    assert(segment == kMonoSegment || segment == kColourSegment);
    return segment == kMonoSegment ? pc().mono_memory.data() : pc().colour_memory.data();
}

uint8_t port_in(uint16_t port) {
    if (port != kRetraceStatusPort) return 0xFF;  // nothing else answers
    pc().retrace_status ^= 0x01;
    return pc().retrace_status;
}

void cpu_disable_interrupts() {
    ++pc().interrupts_disabled;
}

void cpu_enable_interrupts() {
    ++pc().interrupts_enabled;
}

uint16_t bios_equipment_list() {
    return pc().equipment_word;
}

uint8_t bios_data_byte(uint16_t offset) {
    assert(offset < pc().bios_data.size());
    return pc().bios_data[offset];
}

uint8_t bios_ega_info() {
    return pc().ega_answer;
}
