// The key bar's words are NAME=WHAT, one blank apart; NAME is the key. On
// a screen narrower than the words, WHAT is shortened to its last part
// (NEW-FILE to FILE) from the last word back, then words go from the end,
// until the rest fits.
#include "viewer/screens/key_bar.h"

#include <string_view>
#include <vector>

#include "viewer/presentation/fixed_texts.h"
#include "viewer/presentation/layout.h"
#include "viewer/presentation/presentation.h"
#include "viewer/screens/view_state.h"

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Names are matched exactly against the part of a word before its =, so a word on the bar answers
// clicks only if its name has an entry here.
constexpr NamedKey kNamedKeys[] = {
    {"F1", key_f1},       {"F2", key_f2},       {"F3", key_f3},       {"F4", key_f4},
    {"F10", key_f10},     {"ALT-I", key_alt_i}, {"ALT-L", key_alt_l}, {"SHIFT-F3", key_shift_f3},
    {"ALT-W", key_alt_w},
};

// The modern presentation's words after the program's own, on a wide screen.
constexpr std::string_view kModernWords[] = {"ALT-L=GOTO-LINE", "SHIFT-F3=FIND-BACK", "ALT-W=WRAP"};

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(' '); start != std::string_view::npos;) {
        const size_t end = std::min(text.find(' ', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
    return words;
}

// Counts one blank between neighbours: words of 5 and 7 characters take 13 columns.
size_t width_of(const std::vector<std::string>& words) {
    size_t width = words.empty() ? 0 : words.size() - 1;
    for (const std::string& word : words)
        width += word.size();
    return width;
}

void shorten(std::string& word) {
    // Without an = in the word, npos + 1 wraps to 0, which the test below takes as nothing to
    // shorten.
    const size_t what = word.find('=') + 1;
    const size_t last_part = word.rfind('-');
    // A hyphen inside the key's name lies before what and is left alone: ALT-L=GOTO-LINE becomes
    // ALT-L=LINE, but ALT-W=WRAP stays whole.
    if (what > 0 && last_part != std::string::npos && last_part >= what)
        word.erase(what, last_part + 1 - what);
}

std::string fitted_to(std::string_view text, size_t columns) {
    std::vector<std::string> words = words_of(text);
    for (size_t i = words.size(); i-- > 0 && width_of(words) > columns;)
        shorten(words[i]);
    // Ends at the latest with no words, whose width is 0.
    while (width_of(words) > columns)
        words.pop_back();
    std::string bar;
    for (const std::string& word : words)
        bar += (bar.empty() ? "" : " ") + word;
    return bar;
}

}  // namespace

std::string key_bar_across(int width) {
    const auto columns = static_cast<size_t>(width);
    std::string bar = presentation.todays_words ? modern_key_bar_text : key_bar_text;
    if (presentation.own_keys && width > kPcScreenCols) {
        // The padding goes first, so that the added words follow the text after a single blank.
        bar.erase(bar.find_last_not_of(' ') + 1);
        for (std::string_view word : kModernWords) {
            // Stops at the first word that does not fit, so the order of kModernWords is their
            // priority.
            if (bar.size() + 1 + word.size() > columns) break;
            bar += ' ';
            bar += word;
        }
    }
    // Only the last character that is not blank counts; trailing blanks past the width are cut by
    // the resize below.
    if (bar.find_last_not_of(' ') >= columns) bar = fitted_to(bar, columns);
    bar.resize(columns, ' ');
    return bar;
}

std::optional<KeyCode> key_named_at(int col) {
    const std::string_view bar = view.key_bar_line;
    if (col < 0 || static_cast<size_t>(col) >= bar.size() || bar[col] == ' ') return std::nullopt;
    // The column itself is not blank here, so this finds the blank before the word, or none for
    // the first word.
    const size_t blank_before = bar.rfind(' ', static_cast<size_t>(col));
    const size_t start = blank_before == std::string_view::npos ? 0 : blank_before + 1;
    // For a word that runs to the end of the bar, find gives npos and substr clamps the length.
    const std::string_view word = bar.substr(start, bar.find(' ', start) - start);
    const std::string_view name = word.substr(0, word.find('='));
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) return named.key;
    }
    return std::nullopt;
}
