// F3 and F4: find a text (ignoring the case of A to Z) or exact bytes
// written as X'hhhh', from the current line on.
#pragma once

#include <cstdint>

#include "viewer/line_store.h"

constexpr int kSearchTextBytes = 140;

extern char search_text[kSearchTextBytes];
extern bool search_literal;  // match bytes exactly

LineRec* find_first();
LineRec* find_again();
// True when text was in hex form; it then holds the decoded bytes.
bool decode_hex_pattern(char* text);
// No pattern, case-blind matching: as the program starts.
void reset_search();
