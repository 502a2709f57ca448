// Upper-casing as the program knows it: the letters a to z become A to Z and
// no other byte changes, whatever the locale.
#pragma once

#include <cstddef>

inline void upper_case_in_place(char* text, size_t length) {
    for (char* ch = text; ch != text + length; ++ch) {
        if (*ch >= 'a' && *ch <= 'z') *ch = static_cast<char>(*ch - 'a' + 'A');
    }
}
