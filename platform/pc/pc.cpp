// The emulated PC's hardware: its video memory, the BIOS data area, the
// equipment word, the EGA answer, the retrace status port and the
// interrupt flag, and its power-on state; and the host it is connected to.
//
// BIOS data area bytes kept in step with the video state and the display
// (segment 0040h): 0x49 mode, 0x4A columns (word), 0x50/0x51 page 0 cursor
// column and row, 0x60/0x61 cursor end and start line, 0x62 active page,
// 0x84 rows - 1.
#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/pc/host.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/pc.h"
#include "platform/pc/pc_lifecycle.h"
#include "platform/system/background_work.h"
#include "platform/system/host_events.h"
#include "platform/system/read_ahead.h"

namespace {

constexpr uint16_t kMonoEquipment = 0x30;    // initial mode 80x25 monochrome
constexpr uint16_t kColourEquipment = 0x20;  // initial mode 80x25 colour
constexpr uint8_t kEgaMemory256K = 0x03;     // BL from an EGA with 256 KiB
constexpr uint8_t kNoEgaAnswer = 0x10;       // the request code, unchanged

// Read by helper threads too, as they post host events; they are all
// stopped before a host goes.
std::atomic<Host*> installed_host = nullptr;

}  // namespace

void install_host(Host* host) {
    installed_host = host;
}

bool host_installed() {
    return installed_host != nullptr;
}

Host& host() {
    Host* installed = installed_host.load();
    assert(installed != nullptr && "install_host before any BIOS or DOS call");
    return *installed;
}

Pc& pc() {
    static Pc the_pc;
    return the_pc;
}

void pc_reset(const PcConfig& config) {
    Pc& p = pc();
    p.video = BiosVideoState{};
    p.video.mode = config.video_mode;
    p.video.page = config.active_page;
    p.bios_data.fill(0);
    pc_set_display_size({config.rows_minus_one + 1, config.cols});
    p.requested_display = p.display;
    p.equipment_word = config.mono_adapter ? kMonoEquipment : kColourEquipment;
    p.ega_answer = config.ega_present ? kEgaMemory256K : kNoEgaAnswer;
    p.retrace_status = 0;
    p.interrupts_disabled = 0;
    p.interrupts_enabled = 0;
    p.environment = config.environment;
    p.user_charset = config.user_charset;
    p.console_characters = config.console_characters;
    p.console_character.clear();
    p.typed_character = 0;
    p.clusters.clear();
    p.cluster_numbers.clear();
    p.attribute_looks.fill(CellLook{});

    read_aheads_stop();
    background_work_stop_all();
    printer_end_job();
    exit_routines_reset();
    far_heap_reset(config.heap_budget_bytes);
    busy_screen_reset();
    host_events_reset();
    mouse_driver_reset();
}

void pc_set_display_size(DisplaySize size) {
    Pc& p = pc();
    p.display = {std::clamp(size.rows, 1, kMaxDisplayRows),
                 std::clamp(size.cols, 1, kMaxDisplayColumns)};
    const auto segment_bytes = static_cast<size_t>(pc_video_segment_bytes());
    p.mono_memory.assign(segment_bytes, 0);
    p.colour_memory.assign(segment_bytes, 0);
    p.mono_text.assign(segment_bytes / 2, VideoText{});
    p.colour_text.assign(segment_bytes / 2, VideoText{});
    pc_blank_video_memory(kMonoSegment);
    pc_blank_video_memory(kColourSegment);
    p.video.cursor_row =
        static_cast<uint8_t>(std::min<int>(p.video.cursor_row, p.display.rows - 1));
    p.video.cursor_col =
        static_cast<uint8_t>(std::min<int>(p.video.cursor_col, p.display.cols - 1));
    pc_sync_bios_data();
}

void pc_request_display_size(DisplaySize size) {
    Pc& p = pc();
    if (size == p.requested_display) return;
    p.requested_display = size;
    host_event_post(HostEvent::resize);
}

void pc_take_requested_display_size() {
    Pc& p = pc();
    if (p.requested_display != p.display) pc_set_display_size(p.requested_display);
    p.requested_display = p.display;
}

void pc_sync_bios_data() {
    Pc& p = pc();
    p.bios_data[0x49] = p.video.mode & 0x7F;
    p.bios_data[0x4A] = static_cast<uint8_t>(p.display.cols);
    p.bios_data[0x4B] = static_cast<uint8_t>(p.display.cols >> 8);
    p.bios_data[0x50] = p.video.cursor_col;
    p.bios_data[0x51] = p.video.cursor_row;
    p.bios_data[0x60] = p.video.cursor_end_line;
    p.bios_data[0x61] = p.video.cursor_start_line;
    p.bios_data[0x62] = p.video.page;
    p.bios_data[0x84] = static_cast<uint8_t>(p.display.rows - 1);
}

void pc_blank_video_memory(uint16_t segment) {
    uint8_t* memory = video_memory(segment);
    for (int i = 0; i < pc_video_segment_bytes(); i += 2) {
        memory[i] = ' ';
        memory[i + 1] = 0x07;
    }
    std::fill_n(video_text(segment), pc_video_segment_bytes() / 2, VideoText{});
}

uint16_t pc_active_segment() {
    return (pc().video.mode & 0x7F) == 7 ? kMonoSegment : kColourSegment;
}

const uint8_t* pc_active_video_memory() {
    return video_memory(pc_active_segment());
}

int pc_screen_rows() {
    return pc().display.rows;
}

int pc_screen_columns() {
    return pc().display.cols;
}

// Whole blocks of 32 KiB, as the PC's segments were: room past the last row
// that a write running over the screen's end lands in, as it did on the PC.
int pc_video_segment_bytes() {
    const int screen_bytes = pc().display.rows * pc().display.cols * 2;
    return (screen_bytes + kVideoSegmentBytes - 1) / kVideoSegmentBytes * kVideoSegmentBytes;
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
