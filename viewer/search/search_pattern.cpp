// The pattern and its hex form.
#include "viewer/search/search_pattern.h"

#include <cstdint>
#include <cstring>

#include "viewer/document/letter_case.h"
#include "viewer/document/text_encoding.h"

namespace {

// The value of one (upper-cased) hex digit; other characters are not
// rejected but give whatever this arithmetic makes of them.
uint8_t hex_digit_value(char digit) {
    const auto code = static_cast<uint8_t>(digit);
    return static_cast<uint8_t>(code < 'A' ? code - '0' : code - 'A' + 10);
}

bool ends_hex_digits(char ch) {
    return ch == '\0' || ch == '\'';
}

}  // namespace

std::string SearchPattern::bytes() const {
    return decoded_ ? *decoded_ : bytes_in(document_charset(), characters_);
}

bool SearchPattern::findable() const {
    return decoded_ || characters_fit(document_charset(), characters_);
}

void SearchPattern::edit(std::u32string characters) {
    if (characters == characters_) return;
    characters_ = std::move(characters);
    decoded_.reset();
}

void SearchPattern::accept() {
    std::string text = bytes_in(document_charset(), characters_);
    literal_ = decode_hex_pattern(text.data());
    decoded_.reset();
    if (!literal_) return;
    decoded_ = text.c_str();
    characters_ = characters_in(document_charset(), *decoded_);
}

void SearchPattern::accept_as_typed() {
    literal_ = false;
    decoded_.reset();
}

// The decoded bytes are written over the text as it is read: byte k comes
// from characters 2 + 2k and 3 + 2k, so no unread character is overwritten
// and no scratch buffer can overflow, however long the text.
bool decode_hex_pattern(char* text) {
    if ((text[0] != 'X' && text[0] != 'x') || text[1] != '\'') return false;
    upper_case_in_place(text, std::strlen(text));
    char* out = text;
    for (const char* in = text + 2; !ends_hex_digits(in[0]) && !ends_hex_digits(in[1]); in += 2) {
        const auto high = static_cast<uint8_t>(hex_digit_value(in[0]) << 4);
        *out++ = static_cast<char>(high | hex_digit_value(in[1]));
    }
    *out = '\0';
    return true;
}
