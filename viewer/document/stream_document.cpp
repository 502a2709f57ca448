// The stream's bytes go from the read-ahead thread's queue through one
// buffer into the copying path (copied_text.cpp), on the main thread only.
// Each input event takes what waits for a few milliseconds at most, so that
// the keys, which the host reads before the next event, never wait longer.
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
constexpr auto kMostTimeAtOnce = std::chrono::milliseconds(20);
constexpr auto kFirstScreenWait = std::chrono::milliseconds(100);

ReadAheadStream* reader;
std::optional<CopiedText> text;
std::string stream_name;
std::unique_ptr<char[]> buffer;
bool memory_full;

void end_of_stream() {
    text->finish();
    text.reset();
    stop_read_ahead(reader);
    reader = nullptr;
}

// The budget (or the system) has no room for more: the reading stops, and
// what came so far stays the document.
void stop_for_memory() {
    memory_full = true;
    end_of_stream();
}

// Takes what waits, waiting up to wait_ms when nothing does.
void take_waiting(int wait_ms) {
    const auto until = Clock::now() + kMostTimeAtOnce;
    bool first = true;
    while (reader && (first || Clock::now() < until)) {
        if (far_free_bytes() < text->most_bytes_to_store(kTakeBytes)) return stop_for_memory();
        const ReadAheadBytes got =
            take_read_ahead(reader, buffer.get(), kTakeBytes, first ? wait_ms : 0);
        first = false;
        const bool ctrl_z = got.count > 0 && !text->append(buffer.get(), got.count);
        if (got.out_of_memory) return stop_for_memory();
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
    memory_full = false;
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

void keep_stream_news() {
    if (reader && read_ahead_has_news(reader)) host_event_post(HostEvent::input);
}

bool stream_being_read() {
    return reader != nullptr;
}

bool stream_stopped_for_memory() {
    return memory_full;
}

void stop_stream_document() {
    memory_full = false;
    if (!reader) return;
    text.reset();
    stop_read_ahead(reader);
    reader = nullptr;
}
