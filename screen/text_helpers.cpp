// Trailing-blank trimming and the file-existence test.
#include "screen/text_helpers.h"

#include <cstring>

#include "platform/pc/platform.h"

// Only the space counts as a blank; tabs and leading spaces stay.
void trim_right(char* text) {
    size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ')
        --length;
    text[length] = '\0';
}

// Normal files only: hidden and system files, directories and the volume
// label do not match.
bool file_exists(const char* spec) {
    return dos_find_first(spec, kNormalFileAttribute) == 0;
}
