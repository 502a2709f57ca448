// The key bar's words are NAME=WHAT, one blank apart; NAME is the key.
#include "viewer/screens/key_bar.h"

#include <string_view>

#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

constexpr NamedKey kNamedKeys[] = {
    {"F1", key_f1},   {"F2", key_f2},       {"F3", key_f3},       {"F4", key_f4},
    {"F10", key_f10}, {"ALT-I", key_alt_i}, {"ALT-L", key_alt_l}, {"SHIFT-F3", key_shift_f3},
};

// The modern presentation's words after the program's own, on a wide screen.
constexpr std::string_view kModernWords[] = {"ALT-L=GOTO-LINE", "SHIFT-F3=FIND-BACK"};

}  // namespace

std::string key_bar_across(int width) {
    const auto columns = static_cast<size_t>(width);
    std::string bar = key_bar_text;
    if (presentation.own_keys && width > kPcScreenCols) {
        bar.erase(bar.find_last_not_of(' ') + 1);
        for (std::string_view word : kModernWords) {
            if (bar.size() + 1 + word.size() > columns) break;
            bar += ' ';
            bar += word;
        }
    }
    bar.resize(columns, ' ');
    return bar;
}

std::optional<KeyCode> key_named_at(int col) {
    const std::string_view bar = view.key_bar_line;
    if (col < 0 || static_cast<size_t>(col) >= bar.size() || bar[col] == ' ') return std::nullopt;
    const size_t blank_before = bar.rfind(' ', static_cast<size_t>(col));
    const size_t start = blank_before == std::string_view::npos ? 0 : blank_before + 1;
    const std::string_view word = bar.substr(start, bar.find(' ', start) - start);
    const std::string_view name = word.substr(0, word.find('='));
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) return named.key;
    }
    return std::nullopt;
}
