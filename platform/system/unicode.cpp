// Unicode through utf8proc.
#include "platform/system/unicode.h"

#include <utf8proc.h>

Utf8Character utf8_decode(const char* bytes, size_t count) {
    if (count == 0) return {0, 0};
    utf8proc_int32_t code_point = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes),
                         static_cast<utf8proc_ssize_t>(count), &code_point);
    // utf8proc answers ill-formed bytes with a negative error code; it becomes length 0 here, so
    // callers test the length alone.
    if (length <= 0 || code_point < 0) return {0, 0};
    return {static_cast<char32_t>(code_point), static_cast<int>(length)};
}

// Four bytes hold the longest form. A value past U+10FFFF encodes to length 0, so the text stays
// as it was.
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

std::u32string characters_of_utf8(std::string_view bytes) {
    std::u32string characters;
    for (size_t at = 0; at < bytes.size();) {
        const Utf8Character character = utf8_decode(bytes.data() + at, bytes.size() - at);
        characters.push_back(character.length > 0 ? character.code_point : kReplacementCharacter);
        // A bad byte moves the loop on by one, so it always ends and picks up again at the next
        // good character: 61 FF 62 gives a, U+FFFD, b.
        at += character.length > 0 ? static_cast<size_t>(character.length) : 1;
    }
    return characters;
}

CharacterForm character_form(char32_t code_point) {
    const auto character = static_cast<utf8proc_int32_t>(code_point);
    const utf8proc_property_t* property = utf8proc_get_property(character);
    // Asked before the category, since variation selectors are nonspacing marks by category and
    // would otherwise come out as mark.
    if (property->ignorable) return CharacterForm::invisible;
    const auto category = static_cast<utf8proc_category_t>(property->category);
    switch (category) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return CharacterForm::invisible;
        case UTF8PROC_CATEGORY_MC:
            // utf8proc gives a spacing mark no width; terminals give it one.
            return CharacterForm::narrow;
        default:
            break;
    }
    // And Hangul's vowel and final jamo a width that terminals do not.
    if (property->boundclass == UTF8PROC_BOUNDCLASS_V ||
        property->boundclass == UTF8PROC_BOUNDCLASS_T)
        return CharacterForm::mark;
    switch (utf8proc_charwidth(character)) {
        case 0: {
            // Width 0 alone does not tell a mark from a character that draws nothing; the category
            // does. U+0301 is a mark.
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

// utf8proc updates state on each call, so pass every pair once and in order. Four regional
// indicators in a row break only after the second, which the pair alone could not tell.
bool grapheme_break(char32_t before, char32_t after, int32_t& state) {
    return utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before),
                                            static_cast<utf8proc_int32_t>(after), &state);
}

// A character that folds to more than one (ß to ss) folds to its lower case.
char32_t fold_case(char32_t code_point) {
    const auto character = static_cast<utf8proc_int32_t>(code_point);
    utf8proc_int32_t folded[4];
    utf8proc_int32_t boundary = 0;
    const utf8proc_ssize_t count =
        utf8proc_decompose_char(character, folded, 4, UTF8PROC_CASEFOLD, &boundary);
    // Without a decompose option an accented letter stays one character, so É folds to é and not
    // to e with a mark. ß gives a count of 2 and goes to the line below.
    if (count == 1) return static_cast<char32_t>(folded[0]);
    return static_cast<char32_t>(utf8proc_tolower(character));
}

char32_t upper_case(char32_t code_point) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(code_point)));
}

char32_t base_character(char32_t code_point) {
    utf8proc_int32_t decomposed[8];
    utf8proc_int32_t boundary = 0;
    // The decomposition is canonical and complete, with the base first: U+1EBF gives e,
    // circumflex, acute, and e is returned. Compatibility forms such as the ligature U+FB01 stay
    // whole.
    const utf8proc_ssize_t count = utf8proc_decompose_char(
        static_cast<utf8proc_int32_t>(code_point), decomposed, 8, UTF8PROC_DECOMPOSE, &boundary);
    // A negative count is an error and one above 8 means the buffer was too small; in both cases
    // the array is not to be read.
    if (count < 1 || count > 8) return code_point;
    return static_cast<char32_t>(decomposed[0]);
}
