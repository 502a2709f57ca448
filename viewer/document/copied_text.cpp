// [scanned_, filled_) of the text is the line still on its way; everything
// before scanned_ is stored. Past the NUL of that line, in the PC's text
// mode, only its text up to and with the NUL stays: the rest up to the LF
// is counted (for the length limit) and dropped, and the LF is put right
// after the NUL, so that the scan sees the line as it would have.
#include "viewer/document/copied_text.h"

#include <algorithm>
#include <cstring>

#include "viewer/document/binary_look.h"
#include "viewer/document/line_loading.h"

namespace {

constexpr char kCtrlZ = 0x1A;

}  // namespace

CopiedText::CopiedText(const ScanRules& rules) : rules_(rules), text_(stream_text()) {}

bool CopiedText::append(const char* bytes, size_t count) {
    look_for_binary(bytes, count);
    while (count > 0 && !ended_) {
        if (skipping_) {
            const size_t used = skip_to_line_end(bytes, count);
            bytes += used;
            count -= used;
            continue;
        }
        size_t taken = count;
        if (const void* ctrl_z =
                rules_.mode == TextMode::pc ? std::memchr(bytes, kCtrlZ, taken) : nullptr) {
            taken = static_cast<size_t>(static_cast<const char*>(ctrl_z) - bytes);
            ended_ = true;
        }
        copy(bytes, taken);
        bytes += taken;
        count -= taken;
        store_lines(false);
        if (rules_.mode == TextMode::pc) drop_past_nul();
        end_if_pending_too_long();
    }
    return !ended_;
}

void CopiedText::finish() {
    if (filled_ == 0) return;
    end_if_pending_too_long();
    store_lines(true);
    skipping_ = false;
}

uint64_t CopiedText::most_bytes_to_store(size_t count) const {
    const uint64_t pending = filled_ - scanned_;
    // The bytes themselves, unless they spill; a line may end at every one
    // of them, each kept at the most a line can cost; and a copy without
    // CRs and a topic of the line on its way and of them.
    return text_.heap_bytes_for(count) + (count + 1) * LineTable::kMostBytesALine +
           2 * (pending + count);
}

void CopiedText::copy(const char* bytes, size_t count) {
    if (!text_.append(bytes, count)) {
        if (text_.disk_error() == 0) end_for_lack_of_memory();
        // The spill file's file system is full: the text is what came.
        ended_ = true;
        return;
    }
    set_document_text(text_.data());
    filled_ += count;
}

void CopiedText::store_lines(bool at_text_end) {
    scan_range(text_.data(), scanned_, filled_, at_text_end, rules_, range_);
    take_scanned_lines(range_);
    scanned_ = static_cast<size_t>(range_.scan.stop - text_.data());
    nul_free_to_ = std::max(nul_free_to_, scanned_);
}

void CopiedText::drop_past_nul() {
    const char* from = text_.data() + nul_free_to_;
    const auto* nul = static_cast<const char*>(std::memchr(from, '\0', filled_ - nul_free_to_));
    nul_free_to_ = filled_;
    if (!nul) return;
    const auto kept = static_cast<size_t>(nul + 1 - text_.data());
    skipping_ = true;
    skipped_bytes_ = filled_ - kept;
    skipped_cr_ = static_cast<uint64_t>(
        std::count(nul + 1, static_cast<const char*>(text_.data() + filled_), '\r'));
    filled_ = kept;
    nul_free_to_ = kept;
    text_.cut_to(filled_);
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
    skipping_ = false;
    skipped_bytes_ = 0;
    skipped_cr_ = 0;
    copy("\n", 1);
    store_lines(false);
    return static_cast<size_t>(stop + 1 - bytes);
}

// A line on its way that is too long already ends the program now: it
// may never end (an endless stream of one line). The store counts a line's
// bytes, CRs and all, in 32 bits.
void CopiedText::end_if_pending_too_long() const {
    const uint64_t raw = filled_ - scanned_ + skipped_bytes_;
    if (raw <= rules_.longest) return;
    const char* pending = text_.data() + scanned_;
    const auto kept_cr = static_cast<uint64_t>(
        std::count(pending, static_cast<const char*>(text_.data() + filled_), '\r'));
    if (raw - kept_cr - skipped_cr_ > rules_.longest || raw > UINT32_MAX) end_for_long_line();
}
