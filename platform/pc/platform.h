// The PC services that the screen kit and the viewer call, and nothing else.
//
// The program was written for a PC: BIOS video and keyboard calls, video
// memory at B000h/B800h, the colour adapter's status port, and the DOS C
// library's file, heap, printer and program services. Each of them is one
// function here. The BIOS and DOS operations work on the emulated PC of
// pc.h, shared by every host; what lies outside the PC (keys, the glass,
// child programs, process exit) goes through the installed Host (host.h).
//
// Rows and columns are 0-based; the display page is always 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/cell_looks.h"
#include "platform/system/host_events.h"

// ---------------------------------------------------------------------------
// Display hardware

constexpr uint16_t kMonoSegment = 0xB000;
constexpr uint16_t kColourSegment = 0xB800;
constexpr uint16_t kRetraceStatusPort = 0x3DA;

// Offset 0 of a video segment (B000h or B800h); a cell is a character byte
// then an attribute byte, a row two bytes a column of the display (160 on
// the PC's 80 columns). Each segment has pc_video_segment_bytes (pc.h).
uint8_t* video_memory(uint16_t segment);

// Beside each cell of video memory, what the cell shows that its byte and
// attribute cannot say (no PC counterpart: the characters and colours of the
// modern presentation). A character of 0 shows the byte's code page 437
// glyph; otherwise it is a Unicode code point, or a cluster (a character with
// its combining marks), with the halves of a wide character. The look is the
// cell's own colours and looks of text (cell_looks.h), over those of its
// attribute. Writing a cell's byte, through the BIOS or directly, gives it
// no text and no look; a recolour keeps the character and drops the look;
// scrolls and saved areas move both with the cell.
struct VideoText {
    uint32_t character = 0;
    CellLook look;
    bool operator==(const VideoText&) const = default;
};
constexpr uint32_t kTextCharacterBits = 0x1FFFFF;  // the code point, or the cluster's number
constexpr uint32_t kTextCluster = 1u << 21;
constexpr uint32_t kTextWide = 1u << 22;      // the left half of a wide character
constexpr uint32_t kTextWideTail = 1u << 23;  // its right half, in the next cell

// The text of a video segment's cells, one VideoText a cell in the order of
// the cells.
VideoText* video_text(uint16_t segment);
// A character and its marks as one VideoText character (kTextCluster with
// the cluster's number); a single character is its own code point. When the
// PC holds as many clusters as it can, the marks are dropped.
uint32_t video_text_cluster(std::u32string_view characters);
// The characters of a cluster's number.
std::u32string_view video_text_cluster_characters(uint32_t character);

// How the glass shows a cell of an attribute byte: its look over the byte's
// PC colours (none at power-on, so the PC's own colours show), as a theme of
// the program gives them (no PC counterpart).
void video_set_attribute_look(uint8_t attribute, const CellLook& look);
const CellLook& video_attribute_look(uint8_t attribute);

// Status port 3DAh: bit 0 alternates on every read, so a retrace wait always ends.
uint8_t port_in(uint16_t port);

// Interrupt masking around a video store; no-ops that tests can count.
void cpu_disable_interrupts();
void cpu_enable_interrupts();

// ---------------------------------------------------------------------------
// BIOS: equipment list (int 11h), BIOS data area, video (int 10h)

uint16_t bios_equipment_list();

// A byte of the BIOS data area at 0040:offset (0x4A columns as a word, 0x62
// active page, 0x84 rows-1).
uint8_t bios_data_byte(uint16_t offset);

// AH=00h: sets the mode and clears that mode's video memory.
void bios_set_mode(uint8_t mode);
// AH=0Fh: AL, the current mode (bit 7 as stored).
uint8_t bios_get_mode();
// AH=01h: start and end scan line; bit 5 of start (20h) hides the cursor.
void bios_set_cursor_shape(uint8_t start_line, uint8_t end_line);
// AH=02h, page 0.
void bios_set_cursor_pos(uint8_t row, uint8_t col);

struct BiosCursor {
    uint8_t row;
    uint8_t col;
    uint8_t start_line;
    uint8_t end_line;
};
// AH=03h, page 0.
BiosCursor bios_read_cursor();

// AX=0500h+page.
void bios_select_page(uint8_t page);

// AH=06h / AH=07h: scroll the rectangle by lines (0 blanks it), the freed
// rows take attr. Corners inclusive.
void bios_scroll_up(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right);
void bios_scroll_down(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                      uint8_t right);

struct BiosCell {
    uint8_t ch;
    uint8_t attr;
};
// AH=08h: the cell under the cursor, page 0.
BiosCell bios_read_cell();
// AH=09h: count copies of the cell from the cursor on; the cursor stays.
void bios_write_cell(uint8_t ch, uint8_t attr, uint16_t count);

// AH=12h BL=10h: BL afterwards; 10h back means no EGA-class adapter.
uint8_t bios_ega_info();

// ---------------------------------------------------------------------------
// BIOS keyboard (int 16h)

struct BiosKey {
    uint8_t scan;  // AH
    uint8_t ch;    // AL
    bool operator==(const BiosKey&) const = default;
};
// AH=00h: waits for a keystroke. The host shows video memory first. Host
// events that come meanwhile stay pending.
BiosKey bios_read_key();

// What ended a wait of bios_read_input: a host event, or else a key.
struct BiosInput {
    std::optional<HostEvent> event;
    BiosKey key{};
    // What the key typed when that is a character beyond ASCII: its code
    // point (the key's character byte is then its code page 437 byte, or 0
    // with scan code 0 for a character that the code page lacks); else 0.
    char32_t character = 0;
};
// The keyboard read of the program's own loops: bios_read_key, except that
// a host event (host_events.h) that is pending, or that comes while it
// waits, ends the wait. A resize has given the display its new size by the
// time it is returned.
BiosInput bios_read_input();
// The character beyond ASCII that the key last read by bios_read_input
// typed (BiosInput::character); 0 for any other key.
char32_t bios_typed_character();
// AH=01h: the keystroke that has come and waits to be read, without waiting
// for one; it stays for the next read. None when no key waits.
std::optional<BiosKey> bios_key_waiting();

// ---------------------------------------------------------------------------
// Mouse driver (int 33h)

enum class MouseButton : uint8_t { left, middle, right, wheel_up, wheel_down };

// One report of the pointing device: a button pressed or let go, or the
// wheel turned a notch, over a cell of the screen.
struct MouseReport {
    MouseButton button;
    bool pressed;  // false: let go; a wheel notch is a press
    uint8_t row;
    uint8_t col;
    bool operator==(const MouseReport&) const = default;
};
// The report that the mouse event (HostEvent::mouse) last returned by
// bios_read_input brought. Every report comes with an event of its own.
MouseReport mouse_report();

// ---------------------------------------------------------------------------
// DOS: console, environment

// int 21h AH=02h: teletype output at the cursor (CR, LF with scrolling, BS, BEL).
void dos_console_out(uint8_t ch);

// The value of an environment variable, or null when it is not set.
const char* dos_getenv(const char* name);

// The character set of what the user types and of the names of files
// (DOS's global code page, int 21h AX=6601h; on Linux the locale's).
// Anything but UTF-8 is taken byte for byte, as Latin-1.
enum class UserCharset { utf8, latin1 };
UserCharset dos_user_charset();

// ---------------------------------------------------------------------------
// DOS: file reading ("rt")

// A file open for reading, read in blocks of the bytes it holds. The
// text-mode rules (every CR dropped, Ctrl-Z (1Ah) ends the file, a line
// ends at LF) are the loader's.
struct DosFile;

// Opens for reading: the name as given first, else resolved case-blind with
// backslashes as separators. Null when it cannot be opened (a directory
// never opens), with the errno that says why in error when one is given.
DosFile* dos_fopen_text(const char* name, int* error = nullptr);
// Why dos_fopen_text would not open the name (an errno: ENOENT, EACCES,
// EISDIR for a directory), or 0 when it would. Only a regular file is
// opened to tell: opening a pipe would take the place of the reader that
// its writer waits for, and close it again.
int dos_open_error(const char* name);
// int 21h AH=60h (TRUENAME): the name as the file system has it, found as
// dos_fopen_text finds it, for another program to open; the name itself
// when nothing answers to it.
std::string dos_truename(const char* name);
// Reads the stream's next bytes as they are, CR and Ctrl-Z included, at
// most bytes of them: the count, 0 at the end of the file, or -1 when the
// read failed (dos_ferror tells why). Once it has given 0 or -1 it gives 0.
long dos_read_block(DosFile* file, char* buffer, size_t bytes);
// After dos_read_block gave -1: the errno of the read that failed (a
// failing disk, a network file system gone away); 0 when none failed.
int dos_ferror(DosFile* file);
void dos_fclose(DosFile* file);

// ---------------------------------------------------------------------------
// DOS: far heap, with a byte budget (KORVANE_HEAP)

// Null when the budget or the machine has no room.
void* far_malloc(size_t bytes);
char* far_strdup(const char* text);
void far_free(void* block);
// Bytes still available: budget minus use, capped at 0xFFFFFFFF.
uint32_t far_coreleft();
// The same count without the cap, for a figure that may show more than 4 GiB.
uint64_t far_free_bytes();

// A far array: one block that grows and shrinks in place, never moving, up
// to the size reserved when it is made (address space only: nothing is
// used until it is resized). Its bytes count against the budget like any
// block's; memory once grown into stays usable until the array is freed,
// even after a shrink.
struct FarArray;
// Null when the address space has no room for max_bytes.
FarArray* far_array_reserve(size_t max_bytes);
void* far_array_data(const FarArray* array);
// The bytes the array can hold, as reserved.
size_t far_array_capacity(const FarArray* array);
// True when the array now holds bytes; false when the budget, the reserve
// or the machine has no room (the array is then as it was).
bool far_array_resize(FarArray* array, size_t bytes);
// Makes the array's first `bytes` usable without holding them, so that
// other threads may fault them in (far_memory_fault_in) before it grows
// into them; the bytes usable now, less where the reserve is smaller.
size_t far_array_open_ahead(FarArray* array, size_t bytes);
// Faults in usable memory, from any thread, so that its first writer does
// not wait for the system to find it pages.
void far_memory_fault_in(void* at, size_t bytes);
// The memory past what the array holds, faulted in ahead but never grown
// into, goes back to the system (it stays usable).
void far_array_drop_unheld(FarArray* array);
void far_array_free(FarArray* array);

// ---------------------------------------------------------------------------
// DOS: find first, sort

constexpr uint8_t kNormalFileAttribute = 0;
// 0 when at least one normal file matches spec (wildcards ? and *,
// case-blind); normal files are regular, not hidden (dot) files.
int dos_find_first(const char* spec, uint8_t attributes);

using SortCompare = int (*)(const void*, const void*);
void dos_qsort(void* base, size_t count, size_t size, SortCompare compare);

// ---------------------------------------------------------------------------
// DOS: the printer stream (stdprn, handle 4, untranslated)

struct DosStream;
DosStream* dos_stdprn();
// Writes one byte as it is; the result is the byte, or -1 on failure.
int dos_fputc(int ch, DosStream* stream);

// ---------------------------------------------------------------------------
// DOS: programs

// spawnvp(P_WAIT): program looked up in the current directory and PATH, with
// argv (null-terminated). "command.com" is the command interpreter: on Linux
// the user's shell. Returns its exit status, or -1 when it could not start.
int dos_spawn_path(const char* program, const char* const argv[]);
// system(): runs the command line through the interpreter that COMSPEC names,
// as COMSPEC -c "command". -1 when COMSPEC is unset or it could not start.
int dos_system(const char* command);
// No PC counterpart: system() as Linux has it, sh -c "command" (the shell a
// direct child of the program). Its output stays on the normal screen until
// the next key, as dos_system's does. -1 when it could not start.
int host_system(const char* command);

// ---------------------------------------------------------------------------
// DOS: exit

using ExitRoutine = void (*)();
// Registers a routine that runs once, at exit. 0 on success.
int dos_atexit(ExitRoutine routine);
// Runs the exit routines (last registered first), then ends through the host.
[[noreturn]] void dos_exit(int code);
