// Find first: whether a directory holds a normal file that a DOS search
// pattern finds. The directory part is found as opening finds a file (as
// written, else case-blind); the pattern is the last component.
//
// Normal files are regular files (or links to them), read-only ones too;
// directories and the dot files that Linux hides are not.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/pc/dos_names.h"
#include "platform/pc/platform.h"

namespace {

bool is_directory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_regular_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> find_directory(std::string_view dir_part) {
    if (dir_part.empty()) return std::string(".");
    std::string as_written(dir_part);
    if (is_directory(as_written)) return as_written;
    return resolve_case_blind(dir_part);
}

bool holds_match(const std::string& dir, std::string_view pattern) {
    DIR* stream = opendir(dir.c_str());
    if (stream == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(stream)) {
        std::string_view name = entry->d_name;
        if (name.front() == '.' || !name_matches_pattern(pattern, name)) continue;
        if (is_regular_file(dir + "/" + std::string(name))) {
            found = true;
            break;
        }
    }
    closedir(stream);
    return found;
}

}  // namespace

int dos_find_first(const char* spec, uint8_t attributes) {
    // The program searches for normal files only (attribute 0).
    (void)attributes;
    std::string_view text = spec;
    size_t cut = text.find_last_of("/\\");
    std::string_view dir_part = cut == std::string_view::npos ? "" : text.substr(0, cut + 1);
    std::string_view pattern = cut == std::string_view::npos ? text : text.substr(cut + 1);
    if (pattern.empty()) return -1;
    std::optional<std::string> dir = find_directory(dir_part);
    return dir && holds_match(*dir, pattern) ? 0 : -1;
}
