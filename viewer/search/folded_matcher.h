// The case-blind match of UTF-8 text beyond A to Z: the pattern's
// characters and the text's are compared case-folded, one for one
// (fold_case: ü finds Ü, σ finds Σ and ς). A byte of the text that is not
// UTF-8 matches nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a text holds a pattern: the bytes of the text that matched.
struct TextRange {
    uint32_t offset;
    uint32_t length;
    bool operator==(const TextRange&) const = default;
};

class FoldedMatcher {
  public:
    explicit FoldedMatcher(std::string_view utf8_pattern);

    // True when every folded character of the pattern is ASCII: the bytes
    // of ascii_pattern match as well, and much faster.
    bool folds_to_ascii() const;
    std::string ascii_pattern() const;

    // The first place of the text that holds the pattern.
    std::optional<TextRange> find(const char* text, size_t length) const;

  private:
    std::u32string folded_;
};
