// The number typed before a key in the modern presentation, as the pagers
// people know read it: a count (5j, 5 space) or a line number (123g), or
// with p or % a share of the document (50p, 12.5%). While it is typed it
// shows on the key bar's row; the key after it takes it, or drops it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/keyboard.h"

class TypedCount {
  public:
    // Takes a digit (0 only after another), the one decimal point of a
    // share, or Backspace over what was typed; false for any other key,
    // which the count is for.
    bool take(KeyCode key);
    bool typed() const { return !text_.empty(); }
    // What was typed, digits and maybe a point.
    const std::string& text() const { return text_; }
    // The whole number typed (as large as a line number can be); none when
    // nothing was.
    std::optional<uint64_t> number() const;
    void clear() { text_.clear(); }

  private:
    std::string text_;
};

// The count on the key bar's row, in place of the key bar.
void paint_typed_count(const TypedCount& count);
