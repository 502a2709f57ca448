// Wall-clock timing for the benchmark: the best of a few runs, since the
// best run is the one least disturbed by the rest of the machine.
#pragma once

#include <chrono>

inline double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The shortest of runs calls of measure, each of which returns its own time
// in seconds (so that a call can leave its set-up out of the figure).
template <typename Measure>
double best_of(int runs, Measure measure) {
    double best = measure();
    for (int run = 1; run < runs; ++run) {
        const double time = measure();
        if (time < best) best = time;
    }
    return best;
}

// The time one call of work takes.
template <typename Work>
double time_of(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return seconds_since(start);
}
