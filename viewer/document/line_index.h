// The index of a mapped text: its lines scanned in pieces (piece_scan.h),
// by helper threads for a big text, with the same lines, numbers and topics
// however many; and the lines it gains when it grows.
//
// The modern presentation shows a big document once the lines of its first
// screen are in and counts the rest beside the program: the helpers post
// the input event as pieces are scanned, and the main thread takes them in
// between the keys (take_counted_lines). The classic one counts every line
// before it shows any.
#pragma once

#include <cstdint>
#include <span>

// Threads for a text of this size: the processors to use, but one for each
// MiB at most, so that a small file takes one.
int index_threads(uint64_t size);
// Stores the lines of text[0, size), which ends the document: the first
// screen's, or all of them, as the presentation says.
void index_mapped_text(const char* text, uint64_t size);
// The same, all of them, in pieces cut at these places (each moved on to
// the next line's start), a thread for each: for tests, which choose where
// pieces meet. True when a Ctrl-Z ended the document.
bool index_in_chunks(const char* text, uint64_t size, std::span<const uint64_t> edges);
// The mapped text of the last index_mapped_text has grown from old_size to
// size: its new lines are stored (its last line, when it had no LF, is read
// again with what follows it). Nothing grows after a Ctrl-Z, nor while the
// count runs.
void index_grown_mapped_text(const char* text, uint64_t old_size, uint64_t size);

// Takes in the lines counted since, for some milliseconds at most (the
// input event comes again for the rest). When the count ends, the input
// event comes once more.
void take_counted_lines();
// Whether counted lines wait to be taken in.
bool counted_lines_waiting();
// Takes in every line still to count, waiting for them.
void finish_counting();
// Stops the count and joins its threads: the document is released, or the
// program ends in the middle of it.
void stop_counting();
// For tests: while held, the counted lines are not taken in (the helpers
// stop once they are ahead), so that what goes on meanwhile can be seen.
void hold_counted_lines(bool held);
