// The line store's side for the code that fills it (line_loader.cpp,
// line_index.cpp, copied_text.cpp): the text the lines' starts count from,
// the scanned lines taken into the document in file order, and the far
// blocks that texts lie in. Only the main thread calls these.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/system/file_mapping.h"
#include "viewer/document/far_buffer.h"
#include "viewer/document/line_store.h"
#include "viewer/document/scanned_lines.h"
#include "viewer/document/stream_text.h"

// Where the document's text starts now: the lines' starts count from there.
void set_document_text(const char* text);
// The bytes a stream's text is copied into, kept with the document.
StreamText& stream_text();
// The lines of a scanned range become the document's last lines, with the
// notes of their scan, in file order: topics captured, copies made without
// CRs, and the end at an over-long line; the encoding counts their bytes.
// Ends the program when the far heap has no room for them.
void take_scanned_lines(const ScannedRange& range);
// The last line is no longer stored (it is read again by the next scan: a
// last line without LF that has grown).
void forget_last_line();
// The store's memory for about `more` lines to come, as much as the far
// heap has and at most some hundred MiB: the spans that those lines will be written to, which other
// threads may fault in meanwhile (far_memory_fault_in).
std::vector<std::span<char>> open_line_room_ahead(uint64_t more);
// What of that room the lines did not take goes back.
void drop_line_room_ahead();
// Keeps a far block that texts lie in until the document is released.
void keep_text_block(void* block);
// Keeps the mapping that the texts lie in until the document is released:
// the document's text.
void keep_mapping(MappedFile* mapping);
// The document's mapping, or null when it was copied.
MappedFile* kept_mapping();
// The lines whose text lay in the mapping past `size` (its bytes from
// there on are lost): empty, or cut at the end of what is left.
void cut_mapped_lines_at(uint64_t size);

// A look at the document's file told that it changed
// (file_changed_since_load, until the document is released).
void note_file_changed();

// How the presentation reads a document's lines: in the PC's text mode or
// every byte, and lines of its longest (presentation.h).
ScanRules scan_rules();
// Runs store, which stores lines of a stream read beside the program; false
// when memory was refused on its way (the system's, as under an address
// space limit: the budget is asked beforehand), which then ends the storing
// instead of the program. What it stored before the refusal stays stored.
bool store_unless_memory_refused(const std::function<void()>& store);
// Shows the two messages, waits for a key and ends the program (code 1).
[[noreturn]] void end_for_long_line();
// The same for a read that failed, with the name as the status line shows it and why.
[[noreturn]] void end_for_read_error(const std::string& name, const char* error);
