// The line scan: a document's bytes turned into records of their lines by
// the text rules of the loader, the hot path of every load.
//
// A line ends at LF, and its trailing blanks are cut. In the PC's text
// mode its text is its bytes up to the first NUL with every CR dropped, a
// Ctrl-Z ends the document and a caret line is a topic only; read for
// every byte, its text is all its bytes but the CR of a CR LF, and a caret
// line is a topic and a line. A record points at the line's own bytes, so
// most lines cost nothing but their record: a CR right before the LF, and
// blanks at the end, only shorten the length. What a record alone cannot
// say goes into a note for the main thread: a caret line (a topic; the
// first kIndexSlots of a scan, as the table takes no more), a line longer
// than the presentation allows (where the scan stops). A line whose text
// keeps a CR inside in the PC's mode has its record flagged
// (kLineHasInnerCr), and counted, for the copy without it; so a scan's
// notes are few, whatever the text.
// A line with a byte from 80h up is checked for UTF-8 while its bytes are
// at hand, and counted (and one that is not UTF-8 has its high bytes
// counted too), so that the document's encoding costs plain text nothing.
//
// The scan is a pure function of the bytes, so that chunks of one text can
// be scanned by several threads at once and stitched in file order.
#pragma once

#include <cstdint>
#include <vector>

// How a line's bytes become its text.
enum class TextMode : uint8_t { pc, every_byte };

// A line as the scan finds it: where it starts, its text's length and
// flags (LineFlag, line_store.h, and the scan's own below), and its bytes.
struct LineRec {
    const char* text;  // no line end, no trailing blanks; not terminated
    uint32_t length;   // characters in text
    uint32_t flags;
    uint32_t bytes;  // its bytes, its line end and blanks too
};
// The text stops at a NUL of the line's bytes (in the PC's text mode).
constexpr uint32_t kLineTextEndsAtNul = 1u << 30;

struct ScanRules {
    TextMode mode;
    uint64_t longest;  // a longer line, not counting its CRs, stops the scan
};

struct ScanNote {
    enum class Kind : uint8_t {
        // A caret line, before the record numbered `record` (in the PC's
        // mode), or that record itself.
        topic,
        too_long,  // the line that would have been record `record`
    };
    Kind kind;
    uint64_t record;  // counted from the scan's first record
    // A topic's text as the file has it: up to its NUL or its line end,
    // CRs included; read for every byte, the line's text.
    const char* text;
    const char* text_end;
};

// Why a scan returned.
enum class ScanStop {
    range_end,  // every line of the range is scanned, but for a last one without LF
    no_room,    // the next line needs a record and none was left
    too_long,   // the next line is longer than allowed (a note says so)
    text_end,   // a Ctrl-Z ended the document (nothing after stop belongs to it)
};

struct ScanResult {
    uint64_t records = 0;         // records written
    uint64_t inner_cr_lines = 0;  // of them, flagged kLineHasInnerCr
    const char* stop = nullptr;   // the first byte not scanned: a line's start
    ScanStop why = ScanStop::range_end;
    // The lines scanned (topics too) with a byte from 80h up in their text:
    // those whose text is well-formed UTF-8, and the others.
    uint64_t utf8_lines = 0;
    uint64_t other_lines = 0;
    // The bytes from 80h up of the other lines, and those among them that
    // code page 437 draws lines and blocks with (B0h to DFh).
    uint64_t other_high_bytes = 0;
    uint64_t other_drawing_bytes = 0;
};

// Scans [begin, end), which starts at a line's start, into out[0, room).
// With at_text_end, the range ends the document, and a last line without
// LF is a line too; without it, such a line is left for the next scan
// (from stop).
ScanResult scan_text(const char* begin, const char* end, bool at_text_end, const ScanRules& rules,
                     LineRec* out, uint64_t room, std::vector<ScanNote>& notes);

// At least as many records as scan_text makes of the same range, and as
// many but for a caret line after a CR or a line of CRs only at the end:
// the lines (one for each LF, and one for a last line without LF) less, in
// the PC's mode, those that start with a caret. Much faster than the scan,
// so that a chunk's records can be placed before it is scanned.
uint64_t count_records(const char* begin, const char* end, TextMode mode);

// The first LF or Ctrl-Z of [begin, end), or end when it has none; the
// CRs before it are added to carriage_returns.
const char* find_line_end(const char* begin, const char* end, uint64_t& carriage_returns);

// The bytes of a line's text without its CRs: the length written to `to`,
// which has room for `length` bytes.
uint32_t copy_without_cr(const char* text, uint32_t length, char* to);
