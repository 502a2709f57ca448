/*
 * Puts a big file's line count and a stream's reading behind one set of calls, so callers need not
 * know which runs.
 */
#include "viewer/document/document_input.h"

#include "platform/system/host_events.h"
#include "viewer/document/line_index.h"
#include "viewer/document/stream_document.h"

void take_document_input() {
    take_counted_lines();
    take_stream_input();
}

void keep_document_news() {
    if (counted_lines_waiting()) host_event_post(HostEvent::input);
    keep_stream_news();
}

bool document_unfinished() {
    return lines_being_counted() || stream_being_read();
}
