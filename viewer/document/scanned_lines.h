// A range of the document's text scanned into the lines the line table
// takes in (line_table.h), with the notes and counts of its scan. The scan
// writes full records a batch at a time; each is checked against the text
// its bytes give by the rules as soon as the next line's start is known,
// so that only the odd lines keep their length. Pure: threads may scan
// ranges of one text at once, and group their lines as the table will.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/document/line_groups.h"
#include "viewer/document/line_scanner.h"

// A line whose text is not its bytes' by the rules: in the PC's text mode,
// one that stops at a NUL, that a caret line follows, or that keeps a CR
// inside, which the store gives a copy without.
struct OddLength {
    uint64_t line;  // counted from the first line of its ScannedLines
    uint32_t length;
    bool without_cr;
};

// Lines as a scan hands them to the table: where each starts, from
// `offset` in the text, their flags with their end bytes (line_groups.h),
// the odd ones, and where the last one's bytes end. And, where they were
// grouped, their full groups from line grouped_from on, each followed by a
// line of the range: the heads (steps_at counted in group_pool) and bytes
// the table keeps for them.
struct ScannedLines {
    TextMode mode = TextMode::pc;
    uint64_t offset = 0;
    const char* text = nullptr;  // the text at offset, as it was scanned
    std::vector<uint32_t> starts;
    std::vector<uint8_t> flags;
    std::vector<OddLength> odd;
    uint64_t end = 0;  // from offset
    uint64_t grouped_from = 0;
    std::vector<GroupHead> group_heads;
    std::vector<char> group_pool;

    size_t size() const { return starts.size(); }
};

struct ScannedRange {
    ScannedLines lines;
    // Their records count from the range's first line.
    std::vector<ScanNote> notes;
    // records: the lines; stop and why: of the range as a whole.
    ScanResult scan;
};

// Scans text[from, to), which starts at a line's start, into `range`
// (whatever it held before goes, but its room stays for the next); with
// at_text_end, the range ends the document (see scan_text).
void scan_range(const char* text, uint64_t from, uint64_t to, bool at_text_end,
                const ScanRules& rules, ScannedRange& range);
// Groups the lines as a table of lines_before lines takes them in.
void group_lines(ScannedLines& lines, uint64_t lines_before);
