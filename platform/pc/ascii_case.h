// Letter case as the PC knew it: A to Z and a to z, and no other byte,
// whatever the locale says (std::tolower follows setlocale).
#pragma once

constexpr char ascii_lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

constexpr char ascii_upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}
