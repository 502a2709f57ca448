// F3 and F4: find a text (ignoring the case of A to Z) or exact bytes
// written as X'hhhh', from the current line on.
#pragma once

#include <cstdint>

#include "viewer/line_store.h"

constexpr int kSearchTextBytes = 140;

extern char search_text[kSearchTextBytes];
extern uint16_t search_literal;  // 1: match bytes exactly

LineRec* find_first();
LineRec* find_again();
// 1 when text was in hex form (it now holds the decoded bytes), else 0.
int decode_hex_pattern(char* text);
// The first position of text where pattern matches ignoring the case of
// A to Z, or null.
const char* find_nocase(const char* text, const char* pattern);
