// A stream read ahead beside the program (no PC counterpart).
//
// A thread reads the file's bytes ahead into memory and, when asked to,
// decompresses a file whose first bytes are those of gzip, xz, zstd or
// bzip2 data.
// Each time bytes come to wait where none did, and when the stream ends, it
// posts HostEvent::input. Only the thread reads the file from then on; the
// program takes the bytes.
#pragma once

#include <cstddef>

#include "platform/pc/platform.h"

struct ReadAheadStream;

// Takes the open file over; null when no thread could be started (the file
// is then still the caller's).
ReadAheadStream* start_read_ahead(DosFile* file, bool decompress);

struct ReadAheadBytes {
    size_t count;        // bytes moved into the buffer
    bool ended;          // nothing more will come
    const char* error;   // when a failure ended it: why (valid until the stop)
    bool out_of_memory;  // the system had no memory for the reading to go on
};
// Moves up to `bytes` of what waits into buffer; when nothing waits, waits
// up to wait_ms (0: not at all) for bytes or the end.
ReadAheadBytes take_read_ahead(ReadAheadStream* reader, char* buffer, size_t bytes, int wait_ms);
// Whether bytes or the end wait to be taken (an input event that a pop-up
// waited past is then owed).
bool read_ahead_has_news(ReadAheadStream* reader);
// Stops the reading and releases the reader once its thread has ended
// (at once: nothing it waits for outlasts the stop).
void stop_read_ahead(ReadAheadStream* reader);
// Stops every stream read ahead and joins its thread, so that none runs on
// into the exit or past a reset (their readers are released by their
// owners, as ever).
void read_aheads_stop();
// True when a regular file starts as a compressed file does (the stream
// does not move).
bool file_is_compressed(DosFile* file);
