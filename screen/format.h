// The screen kit's formatter: a small printf-like engine with a grammar of
// its own (centring "|", thousands ",", base 2 "b", segment:offset "p", no
// floating point), and its three front ends.
//
// Arguments: a plain directive takes an int (used as 16 bits); with "l" an
// int32_t or uint32_t; "s" a const char*; "p" a const void*; "*" an int.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "platform/pc/platform.h"

using EmitRoutine = void (*)(uint16_t ch, void* context);

void fmt_engine(EmitRoutine emit, void* context, const char* format, va_list args);

// Base code 20 is base 10 unsigned. Returns the terminator written after the
// text, or null (nothing written) for a rejected base.
char* num_to_text(uint32_t value, char* out, int base, bool comma);

// Formats into a static 160-character buffer and writes it at (row, col).
void put_fmt(int row, int col, uint16_t attr, const char* format, ...);
// Formats to the DOS console; each LF goes out as CR LF.
void con_printf(const char* format, ...);
// Formats to a stream through its put-character operation.
void stream_printf(DosStream* stream, const char* format, ...);
