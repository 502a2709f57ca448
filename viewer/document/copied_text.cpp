// The blocks of the copying path. [scanned_, filled_) of the current block
// is the line still on its way; everything before scanned_ is stored. A
// new block takes that line along, or, past the NUL of a line that filled
// a whole block, only its text up to and with the NUL: the rest up to the
// LF is counted (for the length limit) and dropped, and the LF is put
// right after the NUL, so that the scan sees the line as it would have.
#include "viewer/document/copied_text.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/platform.h"
#include "viewer/document/binary_look.h"
#include "viewer/document/line_loading.h"

namespace {

constexpr char kCtrlZ = 0x1A;

// Records asked for at once: as many as short lines would need.
uint64_t records_for(size_t bytes) {
    return bytes / 32 + 64;
}

}  // namespace

CopiedText::CopiedText(const ScanRules& rules, size_t first_block_bytes)
    : rules_(rules), next_block_bytes_(first_block_bytes) {}

bool CopiedText::append(const char* bytes, size_t count) {
    look_for_binary(bytes, count);
    while (count > 0 && !ended_) {
        if (skipping_) {
            const size_t used = skip_to_line_end(bytes, count);
            bytes += used;
            count -= used;
            continue;
        }
        if (!block_ || filled_ == block_bytes_) {
            start_block();
            continue;
        }
        size_t taken = std::min(count, block_bytes_ - filled_);
        if (const void* ctrl_z =
                rules_.mode == TextMode::pc ? std::memchr(bytes, kCtrlZ, taken) : nullptr) {
            taken = static_cast<size_t>(static_cast<const char*>(ctrl_z) - bytes);
            ended_ = true;
        }
        std::memcpy(block_ + filled_, bytes, taken);
        filled_ += taken;
        bytes += taken;
        count -= taken;
        store_lines(false);
        end_if_pending_too_long();
    }
    return !ended_;
}

void CopiedText::finish() {
    if (!block_) return;
    end_if_pending_too_long();
    store_lines(true);
    skipping_ = false;
}

uint64_t CopiedText::most_bytes_to_store(size_t count) const {
    const uint64_t pending = filled_ - scanned_;
    // A line may end at every byte, and each record asked for at once may
    // be more than the lines that take them.
    const uint64_t records = count + 1 + records_for(kLargestBlockBytes);
    // Blocks for the line on its way and what comes (each twice the line it
    // takes along, or the next size, which doubles), a copy without CRs and
    // a topic of that line.
    const uint64_t blocks = 2 * next_block_bytes_ + 2 * (pending + count);
    return records * sizeof(LineRec) + blocks + 2 * (pending + count);
}

void CopiedText::start_block() {
    const char* pending = block_ ? block_ + scanned_ : nullptr;
    const size_t pending_bytes = filled_ - scanned_;
    size_t kept = pending_bytes;
    if (scanned_ == 0 && pending_bytes > 0 && rules_.mode == TextMode::pc) {
        if (const void* nul = std::memchr(pending, '\0', pending_bytes)) {
            kept = static_cast<size_t>(static_cast<const char*>(nul) - pending) + 1;
            skipping_ = true;
            skipped_bytes_ = pending_bytes - kept;
            skipped_cr_ =
                static_cast<uint64_t>(std::count(pending + kept, pending + pending_bytes, '\r'));
        }
    }
    const size_t bytes = std::max(next_block_bytes_, 2 * kept);
    next_block_bytes_ = std::min(2 * next_block_bytes_, kLargestBlockBytes);
    auto* block = static_cast<char*>(far_malloc(bytes));
    if (!block) end_for_lack_of_memory();
    keep_text_block(block);
    if (kept > 0) std::memcpy(block, pending, kept);
    block_ = block;
    block_bytes_ = bytes;
    filled_ = kept;
    scanned_ = 0;
}

void CopiedText::store_lines(bool at_text_end) {
    for (;;) {
        const char* begin = block_ + scanned_;
        const char* end = block_ + filled_;
        uint64_t granted = 0;
        LineRec* room = record_room(records_for(static_cast<size_t>(end - begin)), granted);
        const ScanResult scan = scan_text(begin, end, at_text_end, rules_, room, granted, notes_);
        take_scanned_lines(scan, notes_);
        notes_.clear();
        scanned_ = static_cast<size_t>(scan.stop - block_);
        if (scan.why != ScanStop::no_room) break;
        if (granted == 0) end_for_lack_of_memory();
    }
    release_unused_room();
}

size_t CopiedText::skip_to_line_end(const char* bytes, size_t count) {
    const char* stop = find_line_end(bytes, bytes + count, skipped_cr_);
    skipped_bytes_ += static_cast<uint64_t>(stop - bytes);
    end_if_pending_too_long();
    if (stop == bytes + count) return count;
    if (*stop != '\n') {
        ended_ = true;  // a Ctrl-Z
        return count;
    }
    block_[filled_++] = '\n';
    skipping_ = false;
    skipped_bytes_ = 0;
    skipped_cr_ = 0;
    store_lines(false);
    return static_cast<size_t>(stop + 1 - bytes);
}

// A line on its way that is too long already ends the program now: it
// may never end (an endless stream of one line).
void CopiedText::end_if_pending_too_long() const {
    const uint64_t raw = filled_ - scanned_ + skipped_bytes_;
    if (raw <= rules_.longest) return;
    const auto kept_cr =
        static_cast<uint64_t>(std::count(block_ + scanned_, block_ + filled_, '\r'));
    if (raw - kept_cr - skipped_cr_ > rules_.longest) end_for_long_line();
}
