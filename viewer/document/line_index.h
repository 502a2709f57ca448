// The index of a mapped text: its lines scanned in pieces, on one thread
// or on several for a big text, with the same lines, numbers and topics
// either way; and the lines it gains when it grows.
#pragma once

#include <cstdint>
#include <span>

// Threads for a text of this size: the processors to use, but one for each
// MiB at most, so that a small file takes one.
int index_threads(uint64_t size);
// Stores the lines of text[0, size), which ends the document, using
// `threads` threads.
void index_mapped_text(const char* text, uint64_t size, int threads);
// The same, in pieces cut at these places (each moved on to the next line's
// start), a thread for each: for tests, which choose where pieces meet.
// True when a Ctrl-Z ended the document.
bool index_in_chunks(const char* text, uint64_t size, std::span<const uint64_t> edges);
// The mapped text of the last index_mapped_text has grown from old_size to
// size: its new lines are stored (its last line, when it had no LF, is read
// again with what follows it). Nothing grows after a Ctrl-Z.
void index_grown_mapped_text(const char* text, uint64_t old_size, uint64_t size);
// Stops and joins the threads of an index under way, before the program
// ends in the middle of it.
void stop_indexing();
