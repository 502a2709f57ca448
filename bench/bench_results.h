// What the benchmark measured, and the medians it reports.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/korvane_runs.h"

// A generated log: ASCII with LF or CR LF line ends, or UTF-8 with LF.
enum class LogForm { lf, crlf, utf8 };

struct DataFile {
    std::string name;
    uint64_t lf_bytes;  // the size of its LF form
    LogForm form;
    std::string path;
};

// The places of the F3 searches in KorvaneRun::scans: on an ASCII log,
// and on the UTF-8 one.
constexpr size_t kRareScan = 0;
constexpr size_t kCommonScan = 1;
constexpr size_t kHexScan = 2;
constexpr size_t kAsciiScan = 0;
constexpr size_t kBeyondAsciiScan = 1;
// The places of the regular expressions' searches, the key typed at / and
// the filter, on the 1 GiB log.
constexpr size_t kAbsentExpressionScan = 0;
constexpr size_t kWildcardExpressionScan = 1;
constexpr size_t kTypedKeyScan = 2;
constexpr size_t kFilterScan = 3;

using Figures = std::map<std::string, double>;

// One round on one file: the tools once each, and Korvane once at each
// thread count, one after another, so that they meet the same conditions;
// beside each of some of those runs, the baseline binary's run.
struct Round {
    Figures tools;  // seconds, by the tool's name
    std::map<int, KorvaneRun> korvane;
    std::map<int, KorvaneRun> baseline;
};

struct FileResult {
    DataFile file;
    Figures viewer;  // measured in-process: lines, topics, the moves
    std::vector<Round> rounds;
};

// The median of what `of` gives for each round (each a figure, or a ratio
// of two figures of the same round); negative when a round has no figure.
inline double median_of(const std::vector<Round>& rounds,
                        const std::function<double(const Round&)>& of) {
    std::vector<double> values;
    for (const Round& round : rounds) {
        const double value = of(round);
        if (value < 0) return -1;
        values.push_back(value);
    }
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
