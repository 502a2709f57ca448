// Indexing a mapped text: one scan of it, into room for records asked for
// a piece at a time.
#include "viewer/line_index.h"

#include <vector>

#include "viewer/line_loading.h"
#include "viewer/line_scanner.h"

namespace {

// Records asked for at once.
constexpr uint64_t kRecordsAtOnce = uint64_t{1} << 18;

}  // namespace

void index_mapped_text(const char* text, uint64_t size) {
    std::vector<ScanNote> notes;
    for (const char* at = text;;) {
        uint64_t granted = 0;
        LineRec* room = record_room(kRecordsAtOnce, granted);
        const ScanResult scan =
            scan_text(at, text + size, true, longest_line_allowed(), room, granted, notes);
        take_scanned_lines(scan.records, notes);
        notes.clear();
        if (scan.why != ScanStop::no_room) return;
        if (granted == 0) end_for_lack_of_memory();
        at = scan.stop;
    }
}
