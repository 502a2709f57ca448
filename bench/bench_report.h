// The benchmark's report: Markdown tables on standard output.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_results.h"

void print_machine(const std::vector<int>& thread_counts, int rounds);
// A file's tables; a CR LF file is compared with its LF twin's rounds.
void print_file_report(const FileResult& result, const FileResult* lf_twin,
                       const std::vector<int>& thread_counts);
// The first line of a slow pipe: median times of the runs.
void print_slow_pipe_report(const std::vector<PipeRun>& runs);
// Bytes the terminal host sends for each key, on a document of that many lines.
void print_terminal_report(const std::string& korvane, const std::string& document, size_t lines);
