// File names as DOS matched them, on a file system that tells case apart:
// letters compared without regard to case (a to z only), wildcards in a
// search pattern, and a path whose components are found that way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

bool equal_case_blind(std::string_view a, std::string_view b);

// A search pattern against one name: ? is one character, * any run of them,
// and a pattern that ends in ".*" also finds names without an extension, so
// "*.*" finds every name.
bool name_matches_pattern(std::string_view pattern, std::string_view name);

// The path of an existing entry whose every component matches the given one
// case-blind; '/' and '\' both separate components. A component that exists
// as written is taken as it is; of several case-blind matches the first in
// byte order is taken. Nullopt when some component has no match.
std::optional<std::string> resolve_case_blind(std::string_view path);
