// Unicode text, as a C library's wide-character services would give it (no
// PC counterpart): UTF-8 read and written, and what the Unicode tables say
// of a character (its place on the screen, its case, its letter without
// marks). The tables are utf8proc's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The UTF-8 character at the front of bytes: its code point and its length
// in bytes; length 0 when the bytes start no well-formed character (a stray
// or missing continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF, or the character cut short by the end of the bytes).
struct Utf8Character {
    char32_t code_point;
    int length;
};
Utf8Character utf8_decode(const char* bytes, size_t count);
// Appends the character's UTF-8 form (1 to 4 bytes).
void utf8_append(std::string& text, char32_t code_point);
std::string utf8_of(std::u32string_view text);
// The characters of UTF-8 bytes; each byte that starts no character gives
// the replacement character U+FFFD.
std::u32string characters_of_utf8(std::string_view bytes);
constexpr char32_t kReplacementCharacter = U'\uFFFD';

// How a character takes its place on a screen of cells, as terminals
// place it (the C library's widths): a spacing mark (Devanagari's vowel
// signs) takes a cell of its own, Hangul's vowel and final jamo join the
// syllable's first.
enum class CharacterForm {
    narrow,  // one cell
    wide,    // two cells: East Asian wide and full-width characters, emoji
    mark,    // no cell of its own: a combining mark, drawn with the character before
    // Draws nothing and is no mark: controls, separators, format characters
    // and the rest of what Unicode says to ignore when it cannot be shown
    // (joiners, the soft hyphen, bidi controls, variation selectors).
    invisible,
};
CharacterForm character_form(char32_t code_point);

// Whether Unicode's rules for user-perceived characters (grapheme
// clusters) put a boundary between two characters in a row. state carries
// what the characters before said: 0 at a cluster's start, then the same
// variable for each pair in turn.
bool grapheme_break(char32_t before, char32_t after, int32_t& state);

// Simple case folding, one character for one: the character that every
// case of it folds to (U and u both to u, Σ σ ς to σ).
char32_t fold_case(char32_t code_point);
char32_t upper_case(char32_t code_point);
// The character without its marks, as its canonical decomposition starts
// (é gives e, Å gives A); the character itself when it has none.
char32_t base_character(char32_t code_point);
