// The document's encoding, from the setting and the lines counted.
#include "viewer/document/text_encoding.h"

#include "platform/pc/cp437.h"
#include "platform/pc/platform.h"
#include "platform/system/unicode.h"
#include "viewer/presentation/presentation.h"

namespace {

uint64_t utf8_lines;
uint64_t other_lines;

}  // namespace

TextEncoding document_encoding() {
    switch (presentation.encoding) {
        case EncodingSetting::utf8:
            return TextEncoding::utf8;
        case EncodingSetting::cp437:
            return TextEncoding::cp437;
        case EncodingSetting::automatic:
            break;
    }
    return utf8_lines > 0 && other_lines == 0 ? TextEncoding::utf8 : TextEncoding::cp437;
}

void count_scanned_encoding(const ScanResult& scan) {
    utf8_lines += scan.utf8_lines;
    other_lines += scan.other_lines;
}

void uncount_scanned_encoding(const ScanResult& scan) {
    utf8_lines -= scan.utf8_lines;
    other_lines -= scan.other_lines;
}

void reset_document_encoding() {
    utf8_lines = 0;
    other_lines = 0;
}

Charset document_charset() {
    return document_is_utf8() ? Charset::utf8 : Charset::cp437;
}

Charset user_charset() {
    return dos_user_charset() == UserCharset::utf8 ? Charset::utf8 : Charset::latin1;
}

std::u32string characters_in(Charset charset, std::string_view bytes) {
    if (charset == Charset::utf8) return characters_of_utf8(bytes);
    std::u32string characters;
    for (char ch : bytes) {
        const auto byte = static_cast<uint8_t>(ch);
        characters.push_back(charset == Charset::latin1 || byte < 0x80 ? byte
                                                                       : cp437_glyph(byte).unicode);
    }
    return characters;
}

std::string bytes_in(Charset charset, std::u32string_view characters) {
    if (charset == Charset::utf8) return utf8_of(characters);
    std::string bytes;
    for (char32_t character : characters) {
        if (character < 0x80) {
            bytes.push_back(static_cast<char>(character));
        } else if (charset == Charset::latin1) {
            bytes.push_back(character <= 0xFF ? static_cast<char>(character) : '?');
        } else {
            bytes.push_back(static_cast<char>(cp437_byte_for(character).value_or(0)));
        }
    }
    return bytes;
}
