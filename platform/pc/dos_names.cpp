// Case-blind names and paths: what lets a name that the program upper-cased,
// or one written on the PC with backslashes, find its file on Linux.
#include "platform/pc/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/pc/ascii_case.h"

namespace {

bool is_separator(char ch) {
    return ch == '/' || ch == '\\';
}

// Walks pattern and name together. On a mismatch it returns to the latest star and lets that star
// take one more character, so "*ab" against "aab" first pairs a with a, fails on b, then restarts
// at the second a and matches.
bool wildcard_matches(std::string_view pattern, std::string_view name) {
    // Greedy match that backtracks to the last star only: linear in practice.
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t star_name = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, or a '*' in the name itself would use
        // it up as an ordinary character.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || ascii_lower(pattern[p]) == ascii_lower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// lstat does not follow links, so a dangling symbolic link counts as existing.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string join(const std::string& dir, std::string_view component) {
    if (dir.empty()) return std::string(component);
    if (dir.back() == '/') return dir + std::string(component);
    return dir + "/" + std::string(component);
}

// The entry of dir that equals component case-blind, first in byte order.
std::optional<std::string> find_entry(const std::string& dir, std::string_view component) {
    // An empty dir is the start of a relative path, which join keeps free of a "./" prefix.
    DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
    if (stream == nullptr) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = readdir(stream)) {
        std::string_view name = entry->d_name;
        // readdir promises no order; keeping the smallest name makes the result repeatable.
        if (equal_case_blind(name, component) && (!found || name < *found)) {
            found = std::string(name);
        }
    }
    closedir(stream);
    return found;
}

}  // namespace

bool equal_case_blind(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

bool name_matches_pattern(std::string_view pattern, std::string_view name) {
    if (wildcard_matches(pattern, name)) return true;
    // "*.*" fails on "README" for want of a dot; without its last two characters it is "*", which
    // matches.
    return pattern.ends_with(".*") && wildcard_matches(pattern.substr(0, pattern.size() - 2), name);
}

std::optional<std::string> resolve_case_blind(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // A leading backslash also makes the path absolute.
    std::string resolved = is_separator(path.front()) ? "/" : "";
    while (!path.empty()) {
        size_t end = 0;
        while (end < path.size() && !is_separator(path[end]))
            ++end;
        std::string_view component = path.substr(0, end);
        path.remove_prefix(end < path.size() ? end + 1 : end);
        // Doubled and trailing separators give empty components, which are dropped.
        if (component.empty()) continue;
        std::string as_written = join(resolved, component);
        if (component == "." || component == ".." || exists(as_written)) {
            resolved = std::move(as_written);
            continue;
        }
        // resolved already holds the spelling on disk. Each choice is final: if a later component
        // fails, no other match for an earlier one is tried.
        std::optional<std::string> entry = find_entry(resolved, component);
        if (!entry) return std::nullopt;
        resolved = join(resolved, *entry);
    }
    return resolved;
}
