// The copying path: a document that cannot be mapped (a pipe, a device, a
// file of the kernel's own, a decompressed file) is read into far blocks
// as it comes, and each block is scanned as it fills, so that its lines
// are stored while the rest is still on its way.
//
// Blocks grow from a small one, each twice as large as the last, up to a
// few MiB. A line that a block cannot hold to its end moves to the start
// of the next block. In the PC's text mode, a line that outgrows every
// block after its NUL keeps its text (which ends at that NUL) and drops the
// rest up to its LF, only counting it, so that an endless line of zeros
// costs no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/document/line_scanner.h"

class CopiedText {
  public:
    static constexpr size_t kFirstBlockBytes = 64 * 1024;
    static constexpr size_t kLargestBlockBytes = 4 * 1024 * 1024;

    // Lines read by these rules; the first block holds first_block_bytes.
    explicit CopiedText(const ScanRules& rules, size_t first_block_bytes = kFirstBlockBytes);

    // The stream's next bytes: the lines they end are stored. False once a
    // Ctrl-Z has ended a document read in the PC's text mode, and the
    // stream need not be read on.
    bool append(const char* bytes, size_t count);
    // The stream has ended: its last line, if it has no LF, is stored too.
    void finish();
    // The most far-heap bytes that appending `count` bytes, and finishing
    // then, may ask for: the records of as many lines, the blocks, the
    // copies without CRs and a topic of the line on its way and of them.
    uint64_t most_bytes_to_store(size_t count) const;

  private:
    void start_block();
    void store_lines(bool at_text_end);
    size_t skip_to_line_end(const char* bytes, size_t count);
    void end_if_pending_too_long() const;

    ScanRules rules_;
    size_t next_block_bytes_;
    char* block_ = nullptr;
    size_t block_bytes_ = 0;
    size_t filled_ = 0;   // bytes of the block read so far
    size_t scanned_ = 0;  // where the first line not yet stored starts
    bool ended_ = false;
    // Past the NUL of a line too long for a block: the bytes dropped so
    // far, and the CRs among them; its text up to the NUL is in the block.
    bool skipping_ = false;
    uint64_t skipped_bytes_ = 0;
    uint64_t skipped_cr_ = 0;
    std::vector<ScanNote> notes_;
};
