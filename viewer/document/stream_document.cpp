// The stream's bytes go from the read-ahead thread's queue through one
// buffer into the copying path (copied_text.cpp), on the main thread only.
#include "viewer/document/stream_document.h"

#include <chrono>
#include <memory>
#include <optional>

#include "platform/system/read_ahead.h"
#include "viewer/document/copied_text.h"
#include "viewer/document/line_loading.h"
#include "viewer/document/line_store.h"
#include "viewer/document/topic_table.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kTakeBytes = 1024 * 1024;
// Taken at one input event at most, so that keys wait no longer than that.
constexpr size_t kMostBytesAtOnce = 16 * kTakeBytes;
constexpr auto kFirstScreenWait = std::chrono::milliseconds(100);

ReadAheadStream* reader;
std::optional<CopiedText> text;
std::string stream_name;
std::unique_ptr<char[]> buffer;

void end_of_stream() {
    text->finish();
    text.reset();
    stop_read_ahead(reader);
    reader = nullptr;
}

// Takes what waits, waiting up to wait_ms when nothing does.
void take_waiting(int wait_ms) {
    size_t taken = 0;
    while (reader && taken < kMostBytesAtOnce) {
        const ReadAheadBytes got =
            take_read_ahead(reader, buffer.get(), kTakeBytes, taken == 0 ? wait_ms : 0);
        taken += got.count;
        const bool ctrl_z = got.count > 0 && !text->append(buffer.get(), got.count);
        if (got.ended && got.error) end_for_read_error(stream_name, got.error);
        if (ctrl_z || got.ended) end_of_stream();
        if (got.count == 0) return;
    }
    if (reader) host_event_post(HostEvent::input);
}

}  // namespace

bool read_stream_document(DosFile* file, const std::string& name) {
    reader = start_read_ahead(file, true);
    if (!reader) return false;
    stream_name = name;
    buffer = std::make_unique<char[]>(kTakeBytes);
    text.emplace(scan_rules());
    const auto due = Clock::now() + kFirstScreenWait;
    while (reader && document.line_total < static_cast<uint32_t>(text_row_count())) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        if (left.count() <= 0) break;
        take_waiting(static_cast<int>(left.count()));
    }
    return true;
}

void take_stream_input() {
    if (!reader) return;
    // Topics of the lines that come join the sorted table.
    reopen_topic_capture();
    take_waiting(0);
    sort_topics();
}

void stop_stream_document() {
    if (!reader) return;
    text.reset();
    stop_read_ahead(reader);
    reader = nullptr;
}
