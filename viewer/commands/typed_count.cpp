#include "viewer/commands/typed_count.h"

#include <algorithm>
#include <string>

#include "screen/cells.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/palette.h"
#include "viewer/screens/view_state.h"

bool TypedCount::take(KeyCode key) {
    if (key == key_backspace && typed()) {
        text_.pop_back();
        return true;
    }
    // 0 alone is no count but the key to a line's start, as in vi.
    if ((key >= '1' && key <= '9') || (key == '0' && typed())) {
        text_ += static_cast<char>(key);
        return true;
    }
    // A point starts no count, and a share has one.
    if (key == '.' && typed() && text_.find('.') == std::string::npos) {
        text_ += '.';
        return true;
    }
    return false;
}

std::optional<uint64_t> TypedCount::number() const {
    if (!typed()) return std::nullopt;
    constexpr uint64_t kMost = UINT64_MAX / 10;
    uint64_t value = 0;
    for (char ch : text_) {
        if (ch == '.') break;
        value = std::min(kMost, value * 10 + static_cast<uint64_t>(ch - '0'));
    }
    return value;
}

void paint_typed_count(const TypedCount& count) {
    std::string row = count.text();
    row.resize(view.key_bar_line.size(), ' ');
    put_str(key_bar_row(), 0, palette.attr_status, row.c_str());
}
