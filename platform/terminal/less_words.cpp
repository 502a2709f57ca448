// LESS's words.
#include "platform/terminal/less_words.h"

#include <algorithm>
#include <cctype>

#include "platform/terminal/launch_settings.h"

namespace {

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n';
}

size_t blank_after(std::string_view text, size_t at) {
    while (at < text.size() && !is_blank(text[at]))
        ++at;
    return at;
}

// What a letter takes in LESS; "-+" takes the letters it puts back.
SettingValue value_in_words(char letter) {
    if (letter == '+') return SettingValue::text;
    const LaunchSetting* setting = setting_of_letter(letter, OptionSource::environment);
    return setting != nullptr ? setting->value : SettingValue::none;
}

// A letter's value in LESS, as less reads it: a number to its last digit,
// the letters of "-+" to a blank, a text to a '$' or the end.
std::string value_at(std::string_view text, size_t& at, char letter) {
    const size_t from = at;
    if (letter == '+') {
        at = blank_after(text, at);
    } else if (value_in_words(letter) == SettingValue::number) {
        if (at + 1 < text.size() && text[at] == '-' &&
            std::isdigit(static_cast<unsigned char>(text[at + 1])))
            ++at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) ||
                                    text[at] == '.' || text[at] == ','))
            ++at;
    } else {
        at = std::min(text.find('$', at), text.size());
        const std::string value(text.substr(from, at - from));
        if (at < text.size()) ++at;
        return value;
    }
    return std::string(text.substr(from, at - from));
}

}  // namespace

// A letter's value becomes a word of its own after the letters, so that
// getopt_long takes it whole.
std::vector<std::string> less_option_words(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    const auto skip_blanks = [&] {
        while (at < text.size() && is_blank(text[at]))
            ++at;
    };
    for (skip_blanks(); at < text.size(); skip_blanks()) {
        if (text.substr(at).starts_with("--") || text[at] == '+') {
            const size_t end = blank_after(text, at);
            words.emplace_back(text.substr(at, end - at));
            at = end;
            continue;
        }
        std::string word = "-";
        if (text[at] == '-') ++at;
        while (at < text.size() && !is_blank(text[at])) {
            const char letter = text[at++];
            word += letter;
            if (value_in_words(letter) == SettingValue::none) continue;
            const bool value_apart = at == text.size() || is_blank(text[at]);
            if (value_apart) skip_blanks();
            words.push_back(word);
            words.push_back(value_at(text, at, letter));
            word.assign(1, '-');
            // What follows a value of its own is a word of its own.
            if (value_apart) break;
        }
        if (word.size() > 1) words.push_back(word);
    }
    return words;
}
