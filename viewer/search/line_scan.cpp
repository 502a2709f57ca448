// The scans share one driver: the places of the scan are cut into runs,
// which the threads take from an atomic counter; each thread matches a
// run's lines with a matcher of its own and notes what it found.
#include "viewer/search/line_scan.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "viewer/document/parallel_work.h"

namespace {

// Lines a thread takes at a time: enough that taking them costs nothing,
// few enough that a match is soon known to the others and a key soon
// stops the scan.
constexpr uint64_t kLinesAtOnce = 8192;
// A scan of fewer lines is not worth a thread.
constexpr uint64_t kLinesPerThread = 4 * kLinesAtOnce;

// The places of the series that a scan meets, in its order: from a place
// on, or back from it; the scan's own steps count from 0 in that order.
struct ScanOrder {
    const LineSeries& series;
    uint64_t from;
    bool back;

    uint64_t steps() const { return back ? from + 1 : series.count - from; }
    uint64_t place_at(uint64_t step) const { return back ? from - step : from + step; }
};

// The runs of a scan, taken by the threads in order, and whether the
// interrupt stopped them.
class RunQueue {
  public:
    RunQueue(uint64_t steps, uint64_t run_lines, ScanInterrupt interrupt)
        : steps_(steps), run_lines_(run_lines), interrupt_(interrupt) {}

    // The first step of the next run to take, or none when the runs (up to
    // `until`) are done or stopped; the caller's thread (part 0) asks the
    // interrupt first.
    std::optional<uint64_t> next_run(int part, uint64_t until) {
        if (part == 0 && interrupt_ && interrupt_()) stopped_.store(true);
        if (stopped_.load()) return std::nullopt;
        const uint64_t first = next_.fetch_add(run_lines_);
        if (first >= std::min(steps_, until)) return std::nullopt;
        return first;
    }
    uint64_t run_end(uint64_t first) const { return std::min(first + run_lines_, steps_); }
    bool stopped() const { return stopped_.load(); }

  private:
    uint64_t steps_;
    uint64_t run_lines_;
    ScanInterrupt interrupt_;
    std::atomic<uint64_t> next_{0};
    std::atomic<bool> stopped_{false};
};

// A run's lines, steps [first, end) of the scan, in file order, with their
// facts: the document's told by a cursor, picked ones one by one.
void lines_of_run(const ScanOrder& order, uint64_t first, uint64_t end,
                  std::vector<RunLine>& lines) {
    lines.clear();
    const uint64_t low = order.back ? order.place_at(end - 1) : order.place_at(first);
    const uint64_t count = end - first;
    if (!order.series.picked.empty()) {
        for (uint64_t place = low; place < low + count; ++place) {
            const Line line = order.series.at(place);
            lines.push_back({line, line_facts(line)});
        }
        return;
    }
    LineCursor cursor(order.series.at(low));
    for (uint64_t taken = 0;; cursor.next()) {
        lines.push_back({cursor.line(), cursor.facts()});
        if (++taken == count) return;
    }
}

// The nearest match of the scan: the one at the fewest steps.
class NearestMatch {
  public:
    explicit NearestMatch(uint64_t steps) : nearest_(steps) {}

    uint64_t nearest_step() const { return nearest_.load(); }
    void note(uint64_t step, const LineMatch& match) {
        const std::lock_guard<std::mutex> lock(lock_);
        if (step >= nearest_.load()) return;
        match_ = match;
        nearest_.store(step);
    }
    std::optional<LineMatch> match() const { return match_; }

  private:
    std::atomic<uint64_t> nearest_;
    std::mutex lock_;
    std::optional<LineMatch> match_;
};

// A key already waiting stops a scan before any thread starts for it, so
// that typing faster than the scans start costs no threads.
bool stopped_before_start(ScanInterrupt interrupt) {
    return interrupt && interrupt();
}

ScanOutcome scan_nearest(ScanThreads threads, const ScanOrder& order, const SearchMatcher& matcher,
                         ScanInterrupt interrupt) {
    if (order.from >= order.series.count) return {};
    if (stopped_before_start(interrupt)) return {.match = std::nullopt, .stopped = true};
    const uint64_t steps = order.steps();
    RunQueue runs(steps, threads.run_lines, interrupt);
    NearestMatch nearest(steps);
    run_in_parallel(threads.threads, [&](int part) {
        const SearchMatcher::ForThread thread_matcher(matcher);
        std::vector<RunLine> lines;
        while (const std::optional<uint64_t> first = runs.next_run(part, nearest.nearest_step())) {
            const uint64_t end = runs.run_end(*first);
            lines_of_run(order, *first, end, lines);
            // Forward, the run's first match is its nearest; back, its last.
            std::optional<std::pair<size_t, TextRange>> best;
            thread_matcher.each_matching_line(lines, [&](size_t index, TextRange range) {
                best.emplace(index, range);
                return order.back;
            });
            if (!best) continue;
            const uint64_t step = order.back ? end - 1 - best->first : *first + best->first;
            nearest.note(step, LineMatch{lines[best->first].line, best->second});
        }
    });
    if (runs.stopped()) return {.match = std::nullopt, .stopped = true};
    return {.match = nearest.match()};
}

}  // namespace

LineSeries document_series() {
    if (!document.first_line) return {};
    return {document.last_line.place() + 1};
}

ScanThreads threads_for(uint64_t lines) {
    const uint64_t worth = std::max<uint64_t>(1, lines / kLinesPerThread);
    return {static_cast<int>(std::min<uint64_t>(processors_to_use(), worth)), kLinesAtOnce};
}

ScanOutcome scan_forward_on(ScanThreads threads, const LineSeries& series, uint64_t from,
                            const SearchMatcher& matcher, ScanInterrupt interrupt) {
    return scan_nearest(threads, {series, from, false}, matcher, interrupt);
}

ScanOutcome scan_back_on(ScanThreads threads, const LineSeries& series, uint64_t from,
                         const SearchMatcher& matcher, ScanInterrupt interrupt) {
    return scan_nearest(threads, {series, from, true}, matcher, interrupt);
}

ScanOutcome scan_forward(const LineSeries& series, uint64_t from, const SearchMatcher& matcher,
                         ScanInterrupt interrupt) {
    const uint64_t lines = from < series.count ? series.count - from : 0;
    return scan_forward_on(threads_for(lines), series, from, matcher, interrupt);
}

ScanOutcome scan_back(const LineSeries& series, uint64_t from, const SearchMatcher& matcher,
                      ScanInterrupt interrupt) {
    return scan_back_on(threads_for(from + 1), series, from, matcher, interrupt);
}

// Each run's places go to a list of its own, which are joined in order.
PickedLines pick_lines_on(ScanThreads threads, const LineSeries& series, uint64_t from,
                          const SearchMatcher& matcher, bool holding, ScanInterrupt interrupt) {
    if (from >= series.count) return {};
    if (stopped_before_start(interrupt)) return {.places = {}, .stopped = true};
    const ScanOrder order{series, from, false};
    const uint64_t steps = order.steps();
    RunQueue runs(steps, threads.run_lines, interrupt);
    std::vector<std::vector<uint64_t>> by_run((steps + threads.run_lines - 1) / threads.run_lines);
    run_in_parallel(threads.threads, [&](int part) {
        const SearchMatcher::ForThread thread_matcher(matcher);
        std::vector<RunLine> lines;
        while (const std::optional<uint64_t> first = runs.next_run(part, steps)) {
            const uint64_t end = runs.run_end(*first);
            lines_of_run(order, *first, end, lines);
            std::vector<uint64_t>& places = by_run[*first / threads.run_lines];
            uint64_t unpicked = *first;
            thread_matcher.each_matching_line(lines, [&](size_t index, TextRange) {
                const uint64_t step = *first + index;
                if (!holding) {
                    for (; unpicked < step; ++unpicked)
                        places.push_back(order.place_at(unpicked));
                    unpicked = step + 1;
                } else {
                    places.push_back(order.place_at(step));
                }
                return true;
            });
            if (!holding) {
                for (; unpicked < end; ++unpicked)
                    places.push_back(order.place_at(unpicked));
            }
        }
    });
    PickedLines picked{.places = {}, .stopped = runs.stopped()};
    if (picked.stopped) return picked;
    for (const std::vector<uint64_t>& places : by_run)
        picked.places.insert(picked.places.end(), places.begin(), places.end());
    return picked;
}

PickedLines pick_lines(const LineSeries& series, uint64_t from, const SearchMatcher& matcher,
                       bool holding, ScanInterrupt interrupt) {
    const uint64_t lines = from < series.count ? series.count - from : 0;
    return pick_lines_on(threads_for(lines), series, from, matcher, holding, interrupt);
}
