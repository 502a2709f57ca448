// Whether a document looks like a program's or an image's bytes rather
// than text, for the modern presentation's notice: a NUL in its first
// 64 KiB, or control bytes other than tab, LF, CR, FF, BS, ESC and Ctrl-Z
// more than one in ten of them. The document shows all the same.
#pragma once

#include <cstddef>

// The document's next bytes, as they come; only the first 64 KiB count.
void look_for_binary(const char* bytes, size_t count);
bool document_looks_binary();
// Nothing seen, as a document starts.
void reset_binary_look();
