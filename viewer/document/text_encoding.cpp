// The document's encoding, from the setting and the lines counted.
#include "viewer/document/text_encoding.h"

#include <algorithm>

#include "platform/pc/cp437.h"
#include "platform/pc/platform.h"
#include "platform/system/unicode.h"
#include "viewer/document/windows_1252.h"
#include "viewer/presentation/presentation.h"

namespace {

// What the lines the document holds say of its encoding, reset as a whole
// with the document.
struct EncodingCounts {
    uint64_t utf8_lines = 0;
    uint64_t other_lines = 0;
    uint64_t other_high_bytes = 0;
    uint64_t other_drawing_bytes = 0;
};
// Running totals over the scans counted and not taken back; document_encoding reads them afresh at
// each call, so the automatic answer can change as lines come.
EncodingCounts counts;

}  // namespace

TextEncoding document_encoding() {
    switch (presentation.encoding) {
        case EncodingSetting::utf8:
            return TextEncoding::utf8;
        case EncodingSetting::cp437:
            return TextEncoding::cp437;
        case EncodingSetting::cp1252:
            return TextEncoding::cp1252;
        case EncodingSetting::automatic:
            break;
    }
    // One line counted as other is enough to rule out UTF-8, however many UTF-8 lines there are.
    if (counts.utf8_lines > 0 && counts.other_lines == 0) return TextEncoding::utf8;
    // Drawing bytes must be more than half of the high bytes: 6 of 10 give cp437, 5 of 10 give
    // cp1252. With nothing counted, 0 > 0 is false and the answer is cp1252.
    return counts.other_drawing_bytes * 2 > counts.other_high_bytes ? TextEncoding::cp437
                                                                    : TextEncoding::cp1252;
}

void count_scanned_encoding(const ScanResult& scan) {
    counts.utf8_lines += scan.utf8_lines;
    counts.other_lines += scan.other_lines;
    counts.other_high_bytes += scan.other_high_bytes;
    counts.other_drawing_bytes += scan.other_drawing_bytes;
}

// Takes back exactly what count_scanned_encoding added for the same scan. The totals are unsigned,
// so a scan never counted would wrap them round to huge values.
void uncount_scanned_encoding(const ScanResult& scan) {
    counts.utf8_lines -= scan.utf8_lines;
    counts.other_lines -= scan.other_lines;
    counts.other_high_bytes -= scan.other_high_bytes;
    counts.other_drawing_bytes -= scan.other_drawing_bytes;
}

void reset_document_encoding() {
    counts = EncodingCounts{};
}

Charset document_charset() {
    // By TextEncoding, in its order.
    constexpr Charset kCharsetOf[] = {Charset::cp437, Charset::utf8, Charset::cp1252};
    // The encoding's value is the index, so a change to the order of TextEncoding must be made in
    // the table too.
    return kCharsetOf[static_cast<size_t>(document_encoding())];
}

Charset user_charset() {
    return dos_user_charset() == UserCharset::utf8 ? Charset::utf8 : Charset::latin1;
}

std::u32string characters_in(Charset charset, std::string_view bytes) {
    // UTF-8 is decoded as a whole because a character may span several bytes; in the other
    // charsets each byte gives one character.
    if (charset == Charset::utf8) return characters_of_utf8(bytes);
    std::u32string characters;
    for (char ch : bytes) {
        // Where char is signed, 0xE9 would otherwise widen to 0xFFFFFFE9 instead of U+00E9.
        const auto byte = static_cast<uint8_t>(ch);
        switch (charset) {
            case Charset::cp437:
                // Bytes below 0x80 keep their value, control codes included, and only the upper
                // half goes through the glyph table.
                characters.push_back(byte < 0x80 ? byte : cp437_glyph(byte).unicode);
                break;
            case Charset::cp1252:
                characters.push_back(windows_1252_character(byte));
                break;
            default:
                // Latin-1, whose byte values are the code points themselves.
                characters.push_back(byte);
        }
    }
    return characters;
}

// True when bytes_in can write every character in this charset without a substitute; empty text
// fits.
bool characters_fit(Charset charset, std::u32string_view characters) {
    const auto fits = [charset](char32_t character) {
        if (character < 0x80) return true;
        switch (charset) {
            case Charset::utf8:
                return true;
            case Charset::latin1:
                return character <= 0xFF;
            case Charset::cp1252:
                return windows_1252_byte_for(character).has_value();
            case Charset::cp437:
                break;
        }
        return cp437_byte_for(character).has_value();
    };
    return std::all_of(characters.begin(), characters.end(), fits);
}

// A character the charset lacks still yields one byte: '?' in Latin-1, a NUL in cp1252 and cp437.
// Where the text must survive unchanged, characters_fit has to be asked first.
std::string bytes_in(Charset charset, std::u32string_view characters) {
    if (charset == Charset::utf8) return utf8_of(characters);
    std::string bytes;
    for (char32_t character : characters) {
        if (character < 0x80) {
            bytes.push_back(static_cast<char>(character));
        } else if (charset == Charset::latin1) {
            // U+00E9 becomes the byte 0xE9, while U+0141 is above 0xFF and becomes '?'.
            bytes.push_back(character <= 0xFF ? static_cast<char>(character) : '?');
        } else if (charset == Charset::cp1252) {
            bytes.push_back(static_cast<char>(windows_1252_byte_for(character).value_or(0)));
        } else {
            bytes.push_back(static_cast<char>(cp437_byte_for(character).value_or(0)));
        }
    }
    return bytes;
}
