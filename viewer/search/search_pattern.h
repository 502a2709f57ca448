// The search's pattern, one value: the characters that the field shows and
// edits, and the bytes that a search looks for.
//
// A case-blind pattern's bytes are its characters in the document's encoding
// (code page 437 in the classic presentation), so the same pattern finds its
// text in whatever document comes next. A pattern accepted in the hex form
// X'hhhh' looks for the bytes it names, exactly, and its characters become
// those bytes as the document's characters; once they are edited, their
// bytes are what is looked for again, still exactly until the next pattern
// is accepted (the PC program's field edited the decoded bytes in place).
#pragma once

#include <optional>
#include <string>

class SearchPattern {
  public:
    const std::u32string& characters() const { return characters_; }
    bool empty() const { return characters_.empty(); }
    // The bytes match exactly (the last pattern accepted was in hex form),
    // else ignoring case.
    bool literal() const { return literal_; }
    // The bytes a search looks for.
    std::string bytes() const;
    // False when the document's encoding lacks one of the characters, which
    // no text of it then holds.
    bool findable() const;

    // The characters as the field left them, whatever key ended it.
    void edit(std::u32string characters);
    // The field ended with Enter.
    void accept();
    // The same for a pattern that has no hex form (a regular expression).
    void accept_as_typed();

    bool operator==(const SearchPattern&) const = default;

  private:
    std::u32string characters_;
    // The hex form's bytes, while the characters are what they decoded to.
    std::optional<std::string> decoded_;
    bool literal_ = false;
};

// True when text was in hex form; it then holds the decoded bytes.
bool decode_hex_pattern(char* text);
