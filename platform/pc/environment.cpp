// The DOS environment of the emulated PC (pc().environment), and the PC
// that this process starts: its environment and its far-heap budget.
//
// KORVANE_HEAP is a byte count with an optional K, M or G suffix (powers of
// 1024). Unset or empty, the budget is a quarter of what the machine has
// available at start-up (MemAvailable of /proc/meminfo): a document that
// never ends (`yes | korvane`) stops there and leaves the machine room. Any
// other value is refused: a typing slip must not leave the user with a
// budget they did not ask for.
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/pc.h"

extern char** environ;

namespace {

constexpr uint64_t kFallbackBudgetBytes = 256ull << 20;
constexpr uint64_t kShareOfAvailable = 4;  // the budget is 1/4 of it

// "512K" -> 524288; nullopt for anything but digits and one suffix, or an
// amount that does not fit 64 bits.
std::optional<uint64_t> parse_byte_count(std::string_view text) {
    uint64_t value = 0;
    auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || rest == text.data()) return std::nullopt;
    std::string_view suffix(rest, static_cast<size_t>(text.data() + text.size() - rest));
    int shift = 0;
    if (suffix == "K" || suffix == "k") {
        shift = 10;
    } else if (suffix == "M" || suffix == "m") {
        shift = 20;
    } else if (suffix == "G" || suffix == "g") {
        shift = 30;
    } else if (!suffix.empty()) {
        return std::nullopt;
    }
    if (value > (UINT64_MAX >> shift)) return std::nullopt;
    return value << shift;
}

std::optional<uint64_t> memory_available_bytes() {
    constexpr std::string_view kKey = "MemAvailable:";
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (!line.starts_with(kKey)) continue;
        uint64_t kib = 0;
        size_t digits = line.find_first_of("0123456789");
        if (digits == std::string::npos) return std::nullopt;
        std::from_chars(line.data() + digits, line.data() + line.size(), kib);
        return kib * 1024;
    }
    return std::nullopt;
}

std::map<std::string, std::string> process_environment() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals == nullptr) continue;
        variables.emplace(std::string(*entry, static_cast<size_t>(equals - *entry)),
                          std::string(equals + 1));
    }
    return variables;
}

}  // namespace

const char* dos_getenv(const char* name) {
    const auto& environment = pc().environment;
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
}

UserCharset dos_user_charset() {
    return pc().user_charset;
}

PcConfig pc_config_from_process() {
    PcConfig config;
    config.environment = process_environment();
    std::optional<uint64_t> budget;
    if (auto setting = config.environment.find("KORVANE_HEAP");
        setting != config.environment.end() && !setting->second.empty()) {
        budget = parse_byte_count(setting->second);
        if (!budget) {
            throw UnusableSetting("KORVANE_HEAP is '" + setting->second +
                                  "', not a number of bytes with an optional K, M or G (such "
                                  "as 512K)");
        }
    }
    if (!budget) {
        if (std::optional<uint64_t> available = memory_available_bytes())
            budget = *available / kShareOfAvailable;
    }
    config.heap_budget_bytes = budget.value_or(kFallbackBudgetBytes);
    return config;
}
