// Bytes kept in an unlinked temporary file instead of the process's own
// memory (no PC counterpart): the text of a long stream, or of a compressed
// file as it is decompressed.
//
// The file lies in TMPDIR, else /tmp, and has no name (O_TMPFILE, or a
// name removed at once), so that it goes with the process however that
// ends. Its bytes are read through one read-only shared mapping that
// reaches far past its end, so that they stay where they are while it
// grows; only the page cache holds them. It takes at most half the room
// its file system had free when it was made, so that a stream that never
// ends cannot fill the disk.
#pragma once

#include <cstddef>
#include <cstdint>

struct SpillFile;

// A new, empty file; null (errno says why) when none can be made there.
SpillFile* spill_file_open();
const char* spill_file_bytes(const SpillFile* file);
uint64_t spill_file_size(const SpillFile* file);
// The most bytes it takes.
uint64_t spill_file_room(const SpillFile* file);
// Writes the bytes at the file's end. False, with errno (ENOSPC: its room
// or the file system is full), when not all of them fit: the file is then
// as it was.
// The bytes may move (spill_file_bytes) once the file outgrows its reach.
bool spill_file_append(SpillFile* file, const char* bytes, size_t count);
// Keeps only the file's first `size` bytes.
void spill_file_cut(SpillFile* file, uint64_t size);
void spill_file_close(SpillFile* file);
// For tests: a write that would take a file past `size` bytes fails with
// `error` as a full file system's does (error 0: none fails).
void spill_file_fail_writes_past(uint64_t size, int error);
