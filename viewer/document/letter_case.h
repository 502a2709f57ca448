// Letter case as the program knows it: the letters a to z and A to Z change
// case and no other byte does, whatever the locale.
#pragma once

#include <cstddef>

constexpr char upper_case_letter(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

constexpr char lower_case_letter(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

inline void upper_case_in_place(char* text, size_t length) {
    for (char* ch = text; ch != text + length; ++ch)
        *ch = upper_case_letter(*ch);
}
