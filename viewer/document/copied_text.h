// The copying path: a document that cannot be mapped (a pipe, a device, a
// file of the kernel's own, a decompressed file) is copied into one far
// buffer as it comes (stream_text, line_loading.h), its lines stored as
// each ends, so that they are there while the rest is still on its way.
//
// In the PC's text mode, a line on its way past its NUL keeps its text
// (which ends at that NUL) and drops the rest up to its LF, only counting
// it, so that an endless line of zeros costs no memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "viewer/document/line_scanner.h"
#include "viewer/document/scanned_lines.h"
#include "viewer/document/stream_text.h"

class CopiedText {
  public:
    // Lines read by these rules.
    explicit CopiedText(const ScanRules& rules);

    // The stream's next bytes: the lines they end are stored. False once a
    // Ctrl-Z has ended a document read in the PC's text mode, or once the
    // spill file had no room for more (disk_error), and the stream need not
    // be read on.
    bool append(const char* bytes, size_t count);
    // Why the spill file took no more bytes (an errno), or 0.
    int disk_error() const { return text_.disk_error(); }
    // The stream has ended: its last line, if it has no LF, is stored too.
    void finish();
    // The most far-heap bytes that appending `count` bytes, and finishing
    // then, may ask for: the records of as many lines, the blocks, the
    // copies without CRs and a topic of the line on its way and of them.
    uint64_t most_bytes_to_store(size_t count) const;

  private:
    void copy(const char* bytes, size_t count);
    void store_lines(bool at_text_end);
    void drop_past_nul();
    size_t skip_to_line_end(const char* bytes, size_t count);
    void end_if_pending_too_long() const;

    ScanRules rules_;
    StreamText& text_;
    ScannedRange range_;  // the last scan's, kept for its room
    size_t filled_ = 0;   // bytes of the text read so far
    size_t scanned_ = 0;  // where the first line not yet stored starts
    // In the PC's text mode: the line on its way holds no NUL before this.
    size_t nul_free_to_ = 0;
    bool ended_ = false;
    // Past the NUL of a line on its way: the bytes dropped so far, and the
    // CRs among them; its text up to the NUL is in the buffer.
    bool skipping_ = false;
    uint64_t skipped_bytes_ = 0;
    uint64_t skipped_cr_ = 0;
};
