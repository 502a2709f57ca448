// A document read from a stream while it is shown, in the modern
// presentation: a pipe, a device, a file of /proc, or a compressed file.
// The stream is read ahead beside the program (and decompressed there);
// the first screen comes once a window of lines has come, or 100 ms have
// passed, and the rest is taken in as it comes, at each input event of the
// command loop, between the keys. Past a bound its text goes on in a spill
// file (stream_text.h), not in the process's own memory. Once the far
// heap's budget has no room for the next bytes (their lines, once they
// spill), the system refuses memory for them, or the spill file's file
// system has no room, the reading stops and the document is what came.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/platform.h"

// The bytes of a stream's text past which it spills.
constexpr uint64_t kSpilledPastBytes = uint64_t{8} << 20;

// Reads the open file as the document, taking it over, and returns once
// the first screen can show. False when the stream cannot be read beside
// the program (the file is then still the caller's).
bool read_stream_document(DosFile* file, const std::string& name);
// Takes in what the stream has brought since (for some milliseconds at
// most; the input event comes again for the rest).
void take_stream_input();
// After a key: the input event again when the stream has news that a
// pop-up's loop waited past.
void keep_stream_news();
// Whether the reading stopped because the budget had no more room (until
// the document is released).
bool stream_stopped_for_memory();
// Whether it stopped because the spill file's file system was full.
bool stream_stopped_for_disk();
// Whether the stream is still being read.
bool stream_being_read();
// Stops reading the stream: the document is released.
void stop_stream_document();
