// Runs never touch: a line tagged between two joins them.
#include "viewer/document/line_tags.h"

#include <iterator>

// The only candidate is the last run starting at or before the line. Ends are exclusive: the run 5
// to 8 holds 7 but not 8.
std::map<uint64_t, uint64_t>::const_iterator LineTags::run_of(uint64_t line) const {
    auto after = runs_.upper_bound(line);
    if (after == runs_.begin()) return runs_.end();
    const auto run = std::prev(after);
    return line < run->second ? run : runs_.end();
}

bool LineTags::is_tagged(uint64_t line) const {
    return run_of(line) != runs_.end();
}

void LineTags::set(uint64_t line, bool tagged) {
    const auto run = run_of(line);
    if (tagged == (run != runs_.end())) return;
    if (!tagged) {
        // Copied before the erase ends the iterator. Untagging 7 in the run 5 to 10 leaves 5 to 7
        // and 8 to 10.
        const uint64_t first = run->first;
        const uint64_t end = run->second;
        runs_.erase(run);
        if (first < line) runs_[first] = line;
        if (line + 1 < end) runs_[line + 1] = end;
        return;
    }
    uint64_t first = line;
    uint64_t end = line + 1;
    if (const auto after = runs_.find(end); after != runs_.end()) {
        end = after->second;
        runs_.erase(after);
    }
    if (line > 0) {
        if (const auto before = run_of(line - 1); before != runs_.end()) first = before->first;
    }
    runs_[first] = end;
}
