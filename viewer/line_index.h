// The index of a mapped text: its lines scanned into records.
#pragma once

#include <cstdint>

// Stores the lines of text[0, size), which ends the document.
void index_mapped_text(const char* text, uint64_t size);
