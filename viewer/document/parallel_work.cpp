// How many threads the program's parallel work may use.
#include "viewer/document/parallel_work.h"

#include <algorithm>
#include <cstdlib>

#include "platform/pc/platform.h"

namespace {

constexpr long kMostThreads = 1024;

}  // namespace

int processors_to_use() {
    if (const char* setting = dos_getenv("KORVANE_THREADS")) {
        char* end = nullptr;
        const long count = std::strtol(setting, &end, 10);
        // The whole setting must be a number of at least 1: "4x" or "0" falls back to the
        // processor count, and 5000 becomes 1024.
        if (end != setting && *end == '\0' && count >= 1)
            return static_cast<int>(std::min(count, kMostThreads));
    }
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
