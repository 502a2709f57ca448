// The terminal's colours: the depth its terminfo entry gives, and the
// colour pairs of curses that show the screen's looks.
//
// Curses draws a cell in a colour pair, a foreground and a background. The
// pairs are handed out as the screen needs them and kept while they serve;
// pair 0 is the terminal's own colours. A screen that needs more pairs
// than the terminal has starts the numbering again (ColourPairs::clear),
// and its painter draws every cell anew.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/system/cell_looks.h"

// The depth of a terminal with this many colours and colour pairs, told
// whether its entry has red, green and blue (its RGB capability; direct-
// colour entries also give 2^24 colours).
ColourDepth colour_depth_for(int colours, int colour_pairs, bool direct);

class ColourPairs {
  public:
    // pair_count: the terminal's colour pairs (COLOR_PAIRS).
    explicit ColourPairs(int pair_count) : pair_count_(pair_count) {}

    struct Pair {
        int number;
        bool fresh;  // handed out now: curses must be told its colours
    };
    // The pair of a foreground and a background (-1 the terminal's own),
    // or nothing when every pair is taken.
    std::optional<Pair> pair_for(int foreground, int background);
    // Forgets every pair but 0.
    void clear();

  private:
    static uint64_t key_of(int foreground, int background);

    int pair_count_;
    std::unordered_map<uint64_t, int> pairs_;
};
