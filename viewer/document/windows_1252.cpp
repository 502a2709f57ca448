// The 32 characters of 80h to 9Fh; from A0h up a byte is its Latin-1
// character.
#include "viewer/document/windows_1252.h"

#include <array>

#include "platform/system/unicode.h"

namespace {

// Stands in the table for 81h, 8Dh, 8Fh, 90h and 9Dh.
constexpr char32_t kUnused = kReplacementCharacter;

constexpr std::array<char32_t, 32> kFrom80h{
    U'\u20AC', kUnused,   U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', kUnused,   U'\u017D', kUnused,
    kUnused,   U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', kUnused,   U'\u017E', U'\u0178',
};

}  // namespace

char32_t windows_1252_character(uint8_t byte) {
    if (byte < 0x80) return byte;
    return byte < 0xA0 ? kFrom80h[byte - 0x80] : byte;
}

std::optional<uint8_t> windows_1252_byte_for(char32_t character) {
    if (character >= 0xA0 && character <= 0xFF) return static_cast<uint8_t>(character);
    for (size_t at = 0; at < kFrom80h.size(); ++at) {
        // Without the second test the replacement character would match the first unused slot and
        // come back as 81h.
        if (kFrom80h[at] == character && character != kUnused)
            return static_cast<uint8_t>(0x80 + at);
    }
    // ASCII ends here too, as do the control codes U+0080 to U+009F.
    return std::nullopt;
}

// Folds by way of the character: 8Ah is U+0160, which folds to U+0161, found in slot 26, so 9Ah.
uint8_t windows_1252_lower_case(uint8_t byte) {
    const char32_t character = windows_1252_character(byte);
    const char32_t lower = fold_case(character);
    if (lower == character) return byte;
    // The reverse lookup finds no ASCII, so without this line 'A' would stay as it is.
    if (lower < 0x80) return static_cast<uint8_t>(lower);
    return windows_1252_byte_for(lower).value_or(byte);
}
