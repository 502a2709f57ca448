// Colour pairs handed out in the order the screen asks for them.
#include "platform/terminal/terminal_colours.h"

namespace {

constexpr int kDirectColours = 1 << 24;
// A screen's looks need a few pairs at least; a terminal with fewer is
// drawn without colour.
constexpr int kFewestPairs = 8;

}  // namespace

ColourDepth colour_depth_for(int colours, int colour_pairs, bool direct) {
    if (colours < 8 || colour_pairs < kFewestPairs) return ColourDepth::monochrome;
    if (direct || colours >= kDirectColours) return ColourDepth::direct;
    if (colours >= 256) return ColourDepth::indexed_256;
    if (colours >= 16) return ColourDepth::sixteen;
    return ColourDepth::eight;
}

uint64_t ColourPairs::key_of(int foreground, int background) {
    return static_cast<uint64_t>(static_cast<uint32_t>(foreground)) << 32 |
           static_cast<uint32_t>(background);
}

std::optional<ColourPairs::Pair> ColourPairs::pair_for(int foreground, int background) {
    if (foreground < 0 && background < 0) return Pair{0, false};
    const uint64_t key = key_of(foreground, background);
    if (const auto found = pairs_.find(key); found != pairs_.end())
        return Pair{found->second, false};
    const int number = static_cast<int>(pairs_.size()) + 1;
    if (number >= pair_count_) return std::nullopt;
    pairs_.emplace(key, number);
    return Pair{number, true};
}

void ColourPairs::clear() {
    pairs_.clear();
}
