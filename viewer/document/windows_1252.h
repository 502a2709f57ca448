// Windows-1252, the character set of most text that is neither UTF-8 nor
// the PC's: Latin-1's letters and signs from A0h up, and typographic marks
// (quotes, dashes, the euro sign) where Latin-1 has control codes.
#pragma once

#include <cstdint>
#include <optional>

// The character of a byte from 80h up: the replacement character for the
// five that Windows-1252 leaves unused.
char32_t windows_1252_character(uint8_t byte);
// The byte of a character beyond ASCII, if the set has it.
std::optional<uint8_t> windows_1252_byte_for(char32_t character);
// The byte of the small letter of a capital (A to a, À to à, Š to š, Ÿ to
// ÿ); every other byte itself.
uint8_t windows_1252_lower_case(uint8_t byte);
