// Unicode through utf8proc, and a UTF-8 check fast enough for the load of a
// big file: runs of ASCII are passed eight bytes at a time, and each other
// character is checked against the ranges that make it well formed.
#include "platform/unicode.h"

#include <utf8proc.h>

#include <cstring>

namespace {

bool is_continuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed character at the front of bytes, or 0. The
// second byte's range rules out the overlong forms, the surrogates and the
// values past U+10FFFF.
size_t well_formed_length(const uint8_t* bytes, size_t count) {
    const uint8_t lead = bytes[0];
    // C0 and C1 could only start overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
    // are continuation bytes, so none of them can lead.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    // This has to come before bytes[1] is read: a character cut off by the end of the text is
    // rejected here, not read past.
    if (length == 0 || count < length) return 0;
    // After E0 a second byte below A0 would spell a value under U+0800, and after F0 one below 90
    // a value under U+10000, both of which have shorter forms.
    const uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    // ED A0 80 would be U+D800, the first surrogate, and F4 90 80 80 would be U+110000, so these
    // two leads get a lower ceiling.
    const uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (bytes[1] < low || bytes[1] > high) return 0;
    for (size_t at = 2; at < length; ++at) {
        if (!is_continuation(bytes[at])) return 0;
    }
    return length;
}

// The top bit of each of eight bytes. ASCII bytes leave it clear, and the test gives the same
// answer in either byte order.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

}  // namespace

// Failure is told by length 0, not by the code point: a NUL byte decodes to code point 0 with
// length 1.
Utf8Character utf8_decode(const char* bytes, size_t count) {
    if (count == 0) return {0, 0};
    utf8proc_int32_t code_point = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes),
                         static_cast<utf8proc_ssize_t>(count), &code_point);
    if (length <= 0 || code_point < 0) return {0, 0};
    return {static_cast<char32_t>(code_point), static_cast<int>(length)};
}

// An empty text is valid.
bool utf8_valid(const char* text, size_t count) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t at = 0;
    while (at < count) {
        if (count - at >= 8) {
            uint64_t eight;
            // Copied because bytes + at may stand at any alignment, where a direct 64-bit read
            // would not be allowed.
            std::memcpy(&eight, bytes + at, sizeof eight);
            if ((eight & kHighBits) == 0) {
                at += 8;
                continue;
            }
        }
        // Reached when the eight bytes are not all ASCII or fewer than eight remain. One character
        // is passed, then the block test is tried again from the new position.
        if (bytes[at] < 0x80) {
            ++at;
            continue;
        }
        const size_t length = well_formed_length(bytes + at, count - at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Four bytes hold the longest encoding. A value past U+10FFFF encodes to length 0, so nothing is
// appended for it.
void utf8_append(std::string& text, char32_t code_point) {
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t length =
        utf8proc_encode_char(static_cast<utf8proc_int32_t>(code_point), bytes);
    text.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

std::string utf8_of(std::u32string_view text) {
    std::string bytes;
    for (char32_t code_point : text)
        utf8_append(bytes, code_point);
    return bytes;
}

// Never fails: a byte that starts no valid character becomes one replacement character and
// decoding resumes at the next byte. E2 82 at the end of the text therefore gives two of them.
std::u32string characters_of_utf8(std::string_view bytes) {
    std::u32string characters;
    for (size_t at = 0; at < bytes.size();) {
        const Utf8Character character = utf8_decode(bytes.data() + at, bytes.size() - at);
        characters.push_back(character.length > 0 ? character.code_point : kReplacementCharacter);
        at += character.length > 0 ? static_cast<size_t>(character.length) : 1;
    }
    return characters;
}

CharacterForm character_form(char32_t code_point) {
    const auto character = static_cast<utf8proc_int32_t>(code_point);
    const utf8proc_category_t category = utf8proc_category(character);
    // The category is asked before the width, so controls, format characters, surrogates and line
    // or paragraph separators are invisible whatever width the table gives them.
    switch (category) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return CharacterForm::invisible;
        default:
            break;
    }
    switch (utf8proc_charwidth(character)) {
        case 0: {
            // Only a combining mark without width joins the character before it; one with a width
            // of its own falls to narrow or wide below.
            const bool mark = category == UTF8PROC_CATEGORY_MN ||
                              category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
            return mark ? CharacterForm::mark : CharacterForm::invisible;
        }
        case 2:
            return CharacterForm::wide;
        default:
            return CharacterForm::narrow;
    }
}

// A character that folds to more than one (ß to ss) folds to its lower case.
char32_t fold_case(char32_t code_point) {
    const auto character = static_cast<utf8proc_int32_t>(code_point);
    utf8proc_int32_t folded[4];
    utf8proc_int32_t boundary = 0;
    const utf8proc_ssize_t count =
        utf8proc_decompose_char(character, folded, 4, UTF8PROC_CASEFOLD, &boundary);
    // A count above 1 is a longer folding and a negative one an error; both take the lower case
    // instead.
    if (count == 1) return static_cast<char32_t>(folded[0]);
    return static_cast<char32_t>(utf8proc_tolower(character));
}

char32_t upper_case(char32_t code_point) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(code_point)));
}

// The first character of the canonical decomposition: é (U+00E9) splits into e and U+0301, and e
// is returned. A character that does not decompose comes back as itself.
char32_t base_character(char32_t code_point) {
    utf8proc_int32_t decomposed[8];
    utf8proc_int32_t boundary = 0;
    const utf8proc_ssize_t count = utf8proc_decompose_char(
        static_cast<utf8proc_int32_t>(code_point), decomposed, 8, UTF8PROC_DECOMPOSE, &boundary);
    // An error or a decomposition too long for the buffer leaves the character as it was.
    if (count < 1 || count > 8) return code_point;
    return static_cast<char32_t>(decomposed[0]);
}
