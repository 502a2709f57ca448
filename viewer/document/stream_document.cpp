// The stream's bytes go from the read-ahead thread's queue through one
// buffer into the copying path (copied_text.cpp), on the main thread only.
// Each input event takes what waits for a few milliseconds at most, so that
// the keys, which the host reads before the next event, never wait longer.
#include "viewer/document/stream_document.h"

#include <chrono>
#include <memory>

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

// The document's stream while it is read, and whether the reading stopped
// for lack of memory or of room for its spill file (said until the
// document is released), reset as a whole when the document is released.
struct StreamReading {
    ReadAheadStream* reader = nullptr;
    std::unique_ptr<CopiedText> text;
    std::string name;
    std::unique_ptr<char[]> buffer;
    bool memory_full = false;
    bool disk_full = false;
};
StreamReading stream;

// The reading ends; the document keeps what it stored.
void close_stream() {
    stream.text.reset();
    stop_read_ahead(stream.reader);
    stream.reader = nullptr;
    stream.buffer.reset();
}

// The last line, when it has no LF, is stored too, where memory allows.
void end_of_stream() {
    if (!store_unless_memory_refused([] { stream.text->finish(); })) stream.memory_full = true;
    close_stream();
}

// The budget (or the system) has no room for more: the reading stops, and
// what came so far stays the document.
void stop_for_memory() {
    stream.memory_full = true;
    end_of_stream();
}

// The system refused memory while bytes were stored: what they made of
// the line on its way is dropped with it.
void stop_for_refused_memory() {
    stream.memory_full = true;
    close_stream();
}

// The spill file's file system is full: the reading stops, and the whole
// lines that came stay the document.
void stop_for_full_disk() {
    stream.disk_full = true;
    close_stream();
}

// Takes what waits, waiting up to wait_ms when nothing does.
void take_waiting(int wait_ms) {
    const auto until = Clock::now() + kMostTimeAtOnce;
    bool first = true;
    while (stream.reader && (first || Clock::now() < until)) {
        if (far_free_bytes() < stream.text->most_bytes_to_store(kTakeBytes))
            return stop_for_memory();
        const ReadAheadBytes got =
            take_read_ahead(stream.reader, stream.buffer.get(), kTakeBytes, first ? wait_ms : 0);
        first = false;
        bool ctrl_z = false;
        const bool stored = store_unless_memory_refused([&] {
            ctrl_z = got.count > 0 && !stream.text->append(stream.buffer.get(), got.count);
        });
        if (!stored) return stop_for_refused_memory();
        if (ctrl_z && stream.text->disk_error() != 0) return stop_for_full_disk();
        if (got.out_of_memory) return stop_for_memory();
        if (got.ended && got.error) end_for_read_error(stream.name, got.error);
        if (ctrl_z || got.ended) end_of_stream();
        if (got.count == 0) return;
    }
    if (stream.reader) host_event_post(HostEvent::input);
}

}  // namespace

bool read_stream_document(DosFile* file, const std::string& name) {
    stream.reader = start_read_ahead(file, true);
    if (!stream.reader) return false;
    stream.name = name;
    stream.buffer = std::make_unique<char[]>(kTakeBytes);
    stream_text().spill_past(kSpilledPastBytes);
    stream.text = std::make_unique<CopiedText>(scan_rules());
    const auto due = Clock::now() + kFirstScreenWait;
    while (stream.reader && document.line_total < static_cast<uint32_t>(text_row_count())) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        if (left.count() <= 0) break;
        take_waiting(static_cast<int>(left.count()));
    }
    return true;
}

void take_stream_input() {
    if (!stream.reader) return;
    // Topics of the lines that come join the sorted table.
    reopen_topic_capture();
    take_waiting(0);
    sort_topics();
}

void keep_stream_news() {
    if (stream.reader && read_ahead_has_news(stream.reader)) host_event_post(HostEvent::input);
}

bool stream_being_read() {
    return stream.reader != nullptr;
}

bool stream_stopped_for_memory() {
    return stream.memory_full;
}

bool stream_stopped_for_disk() {
    return stream.disk_full;
}

void stop_stream_document() {
    if (stream.reader) close_stream();
    stream = StreamReading{};
}
