// The text is folded as it is read, each character with the offset of its
// first byte, and the pattern looked for among them from each start whose
// character is the pattern's first.
#include "viewer/search/folded_matcher.h"

#include <vector>

#include "platform/system/unicode.h"

namespace {

// A byte that is not UTF-8 folds to no character.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

struct FoldedCharacter {
    char32_t folded;
    // Counts bytes from the start of the text in 32 bits, so a text must be shorter than 4 GiB.
    uint32_t offset;
};

// Takes a byte below 80h only, as find ensures; where char is signed, a higher one would
// sign-extend in the cast.
char32_t folded_ascii(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char32_t>(ch - 'A' + 'a')
                                  : static_cast<char32_t>(ch);
}

}  // namespace

FoldedMatcher::FoldedMatcher(std::string_view utf8_pattern) {
    for (char32_t character : characters_of_utf8(utf8_pattern))
        folded_.push_back(fold_case(character));
}

// An empty pattern gives true, since no character speaks against it.
bool FoldedMatcher::folds_to_ascii() const {
    for (char32_t character : folded_) {
        if (character >= 0x80) return false;
    }
    return true;
}

std::string FoldedMatcher::ascii_pattern() const {
    // Each character is narrowed to one byte, so the result holds the pattern only after
    // folds_to_ascii has said true.
    return std::string(folded_.begin(), folded_.end());
}

std::optional<TextRange> FoldedMatcher::find(const char* text, size_t length) const {
    if (folded_.empty()) return std::nullopt;
    // Each thread keeps its own list, and clearing it lets the next line reuse the memory.
    thread_local std::vector<FoldedCharacter> characters;
    characters.clear();
    for (size_t at = 0; at < length;) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte < 0x80) {
            characters.push_back({folded_ascii(text[at]), static_cast<uint32_t>(at)});
            ++at;
            continue;
        }
        const Utf8Character decoded = utf8_decode(text + at, length - at);
        const char32_t folded = decoded.length > 0 ? fold_case(decoded.code_point) : kNoCharacter;
        characters.push_back({folded, static_cast<uint32_t>(at)});
        // A failed decode still moves on one byte, so the loop ends.
        at += decoded.length > 0 ? static_cast<size_t>(decoded.length) : 1;
    }
    const size_t count = folded_.size();
    // Adding to start, rather than subtracting count from the size, avoids wrapping below zero
    // when the text is shorter than the pattern.
    for (size_t start = 0; start + count <= characters.size(); ++start) {
        size_t matched = 0;
        while (matched < count && characters[start + matched].folded == folded_[matched])
            ++matched;
        if (matched < count) continue;
        // The match ends where the next character begins, so its length is in the text's bytes,
        // not the pattern's: ü in "aÜb" has offsets 0, 1, 3 and gives offset 1, length 2.
        const uint32_t end = start + count < characters.size() ? characters[start + count].offset
                                                               : static_cast<uint32_t>(length);
        return TextRange{characters[start].offset, end - characters[start].offset};
    }
    return std::nullopt;
}
