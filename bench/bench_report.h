// The benchmark's report: Markdown tables on standard output.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/bench_results.h"

// The machine, and how many rounds ran what; baseline is the baseline
// binary's path, empty when there is none.
void print_machine(const std::vector<int>& thread_counts, const std::vector<int>& utf8_threads,
                   int rounds, const std::string& baseline);
// An ASCII log's tables; a CR LF file is compared with its LF twin's rounds.
void print_file_report(const FileResult& result, const FileResult* lf_twin,
                       const std::vector<int>& thread_counts);
// The UTF-8 log's tables.
void print_utf8_report(const FileResult& result, const std::vector<int>& thread_counts);
// The regular expressions' table, the key typed at / and the filter's.
void print_expressions_report(const FileResult& result, const std::vector<int>& thread_counts);
// This build against the baseline's runs of the same rounds: the first
// screen and the searches named (their places in KorvaneRun::scans).
struct ScanRow {
    size_t scan;
    const char* what;
};
void print_baseline_report(const FileResult& result, const std::vector<int>& thread_counts,
                           const std::vector<ScanRow>& scans);
// The first line of a slow pipe: median times of the runs.
void print_slow_pipe_report(const std::vector<PipeRun>& runs);
// Bytes the terminal host sends for each key, on a document of that many lines.
void print_terminal_report(const std::string& korvane, const std::string& document, size_t lines);
