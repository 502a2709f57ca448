#include "viewer/document/scanned_lines.h"

#include "viewer/document/line_store.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace {

// Records a batch: small enough to stay in the cache with the bytes they
// come from.
constexpr uint64_t kBatchRecords = 4096;

}  // namespace

namespace {

// The line's text, as the scan found it, is what its bytes give by the
// rules when nothing lies between them and the next line (a caret line of
// the PC's text mode), its text does not stop at a NUL and keeps no CR
// inside: its end bytes are then told; else it is odd.
void check_line(ScannedLines& lines, uint64_t line, const LineRec& record, uint64_t next_start) {
    const uint64_t start = lines.starts[line];
    const bool without_cr = record.flags & kLineHasInnerCr;
    if (without_cr || (record.flags & kLineTextEndsAtNul) || start + record.bytes != next_start) {
        lines.odd.push_back({line, record.length, without_cr});
        return;
    }
    assert(derived_length(lines.text + start, record.bytes, lines.mode) == record.length);
    if (const uint64_t end_bytes = record.bytes - record.length; end_bytes <= kMostEndBytes)
        lines.flags[line] |= static_cast<uint8_t>(end_bytes << kEndBytesShift);
}

}  // namespace

void scan_range(const char* text, uint64_t from, uint64_t to, bool at_text_end,
                const ScanRules& rules, ScannedRange& range) {
    range.notes.clear();
    range.scan = ScanResult{};
    ScannedLines& lines = range.lines;
    lines.starts.clear();
    lines.flags.clear();
    lines.odd.clear();
    lines.group_heads.clear();
    lines.group_pool.clear();
    lines.grouped_from = 0;
    lines.mode = rules.mode;
    lines.offset = from;
    lines.text = text + from;
    const uint64_t room = std::min<uint64_t>(kBatchRecords, (to - from) / 16 + 16);
    const auto batch = std::make_unique<LineRec[]>(room);
    // As many as lines of 48 bytes would make, so that most ranges grow no more.
    lines.starts.reserve((to - from) / 48 + 16);
    lines.flags.reserve((to - from) / 48 + 16);
    std::vector<ScanNote> notes;
    // The last record of the batch before, checked once the next line's start is known.
    LineRec last{};
    for (const char* at = lines.text;;) {
        const ScanResult scan =
            scan_text(at, text + to, at_text_end, rules, batch.get(), room, notes);
        const uint64_t first = lines.size();
        for (ScanNote& note : notes) {
            note.record += first;
            range.notes.push_back(note);
        }
        notes.clear();
        lines.starts.resize(first + scan.records);
        lines.flags.resize(first + scan.records);
        for (uint64_t k = 0; k < scan.records; ++k) {
            const auto start = static_cast<uint64_t>(batch[k].text - lines.text);
            assert(start <= UINT32_MAX);
            lines.starts[first + k] = static_cast<uint32_t>(start);
            lines.flags[first + k] = static_cast<uint8_t>(batch[k].flags & kStoredFlags);
        }
        for (uint64_t k = 0; k < scan.records; ++k) {
            if (first + k > 0) {
                check_line(lines, first + k - 1, k > 0 ? batch[k - 1] : last,
                           lines.starts[first + k]);
            }
        }
        if (scan.records > 0) last = batch[scan.records - 1];
        range.scan.inner_cr_lines += scan.inner_cr_lines;
        range.scan.utf8_lines += scan.utf8_lines;
        range.scan.other_lines += scan.other_lines;
        range.scan.other_high_bytes += scan.other_high_bytes;
        range.scan.other_drawing_bytes += scan.other_drawing_bytes;
        range.scan.stop = scan.stop;
        range.scan.why = scan.why;
        if (scan.why != ScanStop::no_room) break;
        at = scan.stop;
    }
    lines.end = static_cast<uint64_t>(range.scan.stop - lines.text);
    if (lines.size() > 0) check_line(lines, lines.size() - 1, last, lines.end);
    range.scan.records = lines.size();
}

void group_lines(ScannedLines& lines, uint64_t lines_before) {
    const uint64_t first = (kGroupLines - lines_before % kGroupLines) % kGroupLines;
    lines.grouped_from = first;
    lines.group_heads.clear();
    lines.group_pool.clear();
    if (lines.size() <= first) return;
    // Each group needs the line after it.
    const uint64_t groups = (lines.size() - first - 1) / kGroupLines;
    lines.group_heads.reserve(groups);
    lines.group_pool.reserve(groups * (kGroupLines + kGroupLines / 2));
    auto odd =
        std::lower_bound(lines.odd.begin(), lines.odd.end(), first,
                         [](const OddLength& odd, uint64_t line) { return odd.line < line; });
    uint64_t starts[kGroupLines];
    char bytes[kMostGroupBytes];
    for (uint64_t group = 0; group < groups; ++group) {
        const uint64_t line = first + group * kGroupLines;
        for (uint64_t i = 0; i < kGroupLines; ++i)
            starts[i] = lines.starts[line + i];
        bool has_odd = false;
        for (; odd != lines.odd.end() && odd->line < line + kGroupLines; ++odd)
            has_odd = true;
        GroupHead head;
        const size_t size = encode_group(starts, &lines.flags[line],
                                         lines.starts[line + kGroupLines], has_odd, bytes, head);
        head.first_start = lines.offset + head.first_start;
        if (!head.uniform) head.steps_at = lines.group_pool.size();
        lines.group_heads.push_back(head);
        lines.group_pool.insert(lines.group_pool.end(), bytes, bytes + size);
    }
}
