// How the document's bytes are read as text in the modern presentation:
// as code page 437, one glyph a byte as the PC showed them, as UTF-8, or as
// Windows-1252 (windows_1252.h), which Latin-1 text reads right in too.
//
// The setting is the presentation's (presentation.h): code page 437 in the
// classic one. Told by the bytes (automatic), a document is UTF-8 when the
// lines seen so far that hold a byte from 80h up are all well-formed UTF-8
// and there is at least one; else it is code page 437 when more than half
// the bytes from 80h up of its other lines are the PC's lines and blocks
// (B0h to DFh, which Latin-1 gives to capitals and signs), and Windows-1252
// when they are not. The scans count them as they store the lines
// (line_scanner.h), so a stream's encoding follows what has come of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/document/line_scanner.h"

enum class TextEncoding { cp437, utf8, cp1252 };

TextEncoding document_encoding();
inline bool document_is_utf8() {
    return document_encoding() == TextEncoding::utf8;
}

// The lines of a scan that the document now holds, and those of one that
// it no longer does (a last line read again as the file grew).
void count_scanned_encoding(const ScanResult& scan);
void uncount_scanned_encoding(const ScanResult& scan);
// No lines counted, as a document starts.
void reset_document_encoding();

// Bytes and the characters they stand for, in the document's encoding or
// in the user's character set (names typed and given: UTF-8, or Latin-1,
// one byte a character). A byte that is not UTF-8, or that Windows-1252
// leaves unused, is the replacement character; a character that the bytes'
// set lacks is '?' in Latin-1 and a NUL byte in code page 437 and
// Windows-1252 (characters_fit tells beforehand).
enum class Charset { cp437, utf8, latin1, cp1252 };
Charset document_charset();
Charset user_charset();
std::u32string characters_in(Charset charset, std::string_view bytes);
std::string bytes_in(Charset charset, std::u32string_view characters);
// Whether the set has every one of the characters.
bool characters_fit(Charset charset, std::u32string_view characters);
