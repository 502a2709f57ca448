// The benchmark: Korvane beside wc and grep on generated log files, each
// Korvane run a fresh process on a pseudo-terminal, as a user starts it.
// Prints a Markdown report.
//
//   korvane_bench --data DIR --korvane PATH --generator PATH [--baseline PATH]
//                 [--rounds N] [--big-rounds N] [--keep-big 0|1] [--big-only 0|1]
//   korvane_bench viewer FILE   (the in-process figures of one file: its
//                                lines and topics, and the moves)
//
// The files are made in DIR by the generator when they are not there yet,
// and reused afterwards. A baseline is another build of korvane (the one
// before a change): it runs beside this one on the 1 GiB logs, run for run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_report.h"
#include "bench/bench_results.h"
#include "bench/big_documents.h"
#include "bench/child_processes.h"
#include "bench/korvane_runs.h"
#include "bench/viewer_bench.h"

namespace {

constexpr int kDefaultRounds = 7;
// The big documents take a minute or more a round.
constexpr int kDefaultBigRounds = 3;
// Texts that no line of the logs holds, in any case.
constexpr char kRarePattern[] = "Xylophone";
constexpr char kCommonPattern[] = "seaside";
constexpr char kHexPattern[] = "X'58796C6F70686F6E65'";  // Xylophone, byte for byte
constexpr char kBeyondAsciiPattern[] = "Zürich";
// Regular expressions that no line of the logs matches: one with a digit
// class and an optional group, one with a leading wildcard that many lines
// (those with an id=) make the engine try; and a filter that keeps 0.8 %
// of the lines.
constexpr char kAbsentExpression[] = "err(or)?[0-9]+ timeout";
constexpr char kWildcardExpression[] = ".*id=[0-9a-f]{20}$";
constexpr char kFilterExpression[] = "ERROR.*timeout";
constexpr uint64_t kLargeLogBytes = uint64_t{1} << 30;
constexpr size_t kTerminalDocumentLines = 10000;

struct Options {
    std::string data_dir;
    std::string korvane;
    std::string generator;
    std::string baseline;  // none when empty
    int rounds = kDefaultRounds;
    int big_rounds = kDefaultBigRounds;
    bool keep_big = false;
    bool big_only = false;
};

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--data") {
            options.data_dir = argv[i + 1];
        } else if (flag == "--korvane") {
            options.korvane = argv[i + 1];
        } else if (flag == "--generator") {
            options.generator = argv[i + 1];
        } else if (flag == "--baseline") {
            options.baseline = argv[i + 1];
        } else if (flag == "--rounds") {
            options.rounds = std::atoi(argv[i + 1]);
        } else if (flag == "--big-rounds") {
            options.big_rounds = std::atoi(argv[i + 1]);
        } else if (flag == "--keep-big") {
            options.keep_big = std::atoi(argv[i + 1]) != 0;
        } else if (flag == "--big-only") {
            options.big_only = std::atoi(argv[i + 1]) != 0;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.rounds > 0 && options.big_rounds > 0 &&
           !options.data_dir.empty() && !options.korvane.empty() && !options.generator.empty();
}

// A tool's command; the file's path goes last.
struct ToolCommand {
    const char* name;
    std::vector<std::string> argv;
};

// What each round measures on a file.
struct FilePlan {
    DataFile file;
    std::vector<ToolCommand> tools;
    RunSearches searches;
    std::vector<int> threads;
    std::vector<int> baseline_threads;  // none without a baseline
};

DataFile data_file(const std::string& dir, const char* size, uint64_t bytes, LogForm form) {
    const char* const suffixes[] = {"-lf", "-crlf", "-utf8"};
    const std::string name = std::string("log-") + size + suffixes[static_cast<int>(form)];
    return {name, bytes, form, dir + "/" + name + ".txt"};
}

// The machine's processors, then 1, 2 and 4.
std::vector<int> thread_counts() {
    const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<int> counts = {processors};
    for (int count : {1, 2, 4}) {
        if (count != processors) counts.push_back(count);
    }
    return counts;
}

// The machine's processors and 1: the ends of the range.
std::vector<int> outer_thread_counts() {
    const std::vector<int> counts = thread_counts();
    return counts.size() > 1 ? std::vector<int>{counts[0], counts[1]} : counts;
}

FilePlan ascii_plan(const DataFile& file, bool with_baseline) {
    return {file,
            {{"wc", {"wc", "-l"}},
             {"grep_exact", {"grep", "-c", kRarePattern}},
             {"grep_rare", {"env", "LC_ALL=C", "grep", "-ci", kRarePattern}},
             {"grep_common", {"env", "LC_ALL=C", "grep", "-ci", kCommonPattern}}},
            {.texts = {kRarePattern, kCommonPattern, kHexPattern}},
            thread_counts(),
            with_baseline ? outer_thread_counts() : std::vector<int>{}};
}

FilePlan utf8_plan(const DataFile& file, bool with_baseline) {
    return {file,
            {{"wc", {"wc", "-l"}},
             {"grep_rare", {"env", "LC_ALL=C", "grep", "-ci", kRarePattern}},
             {"grep_rare_utf8", {"env", "LC_ALL=C.UTF-8", "grep", "-ci", kRarePattern}},
             {"grep_beyond", {"env", "LC_ALL=C.UTF-8", "grep", "-ci", kBeyondAsciiPattern}}},
            {.texts = {kRarePattern, kBeyondAsciiPattern}},
            outer_thread_counts(),
            with_baseline ? outer_thread_counts() : std::vector<int>{}};
}

// The regular expressions and the filter, beside grep of the same pattern.
FilePlan expressions_plan(const DataFile& file) {
    return {file,
            {{"grep_absent", {"env", "LC_ALL=C", "grep", "-cE", kAbsentExpression}},
             {"grep_wildcard", {"env", "LC_ALL=C", "grep", "-cE", kWildcardExpression}},
             {"grep_filter", {"env", "LC_ALL=C", "grep", "-c", kFilterExpression}}},
            {.expressions = {kAbsentExpression, kWildcardExpression},
             .typed = kAbsentExpression,
             .filter = kFilterExpression},
            outer_thread_counts(),
            {}};
}

// Each size of ASCII log with LF and with CR LF line ends, the LF file
// first; then the UTF-8 log.
std::vector<FilePlan> file_plans(const Options& options) {
    std::vector<FilePlan> plans;
    for (auto [size, bytes] : {std::pair{"100m", uint64_t{100} << 20}, {"1g", kLargeLogBytes}}) {
        const bool with_baseline = !options.baseline.empty() && bytes == kLargeLogBytes;
        plans.push_back(
            ascii_plan(data_file(options.data_dir, size, bytes, LogForm::lf), with_baseline));
        plans.push_back(ascii_plan(data_file(options.data_dir, size, bytes, LogForm::crlf), false));
    }
    plans.push_back(utf8_plan(data_file(options.data_dir, "1g", kLargeLogBytes, LogForm::utf8),
                              !options.baseline.empty()));
    return plans;
}

bool make_missing_files(const Options& options, const std::vector<FilePlan>& plans) {
    std::filesystem::create_directories(options.data_dir);
    for (const FilePlan& plan : plans) {
        const DataFile& file = plan.file;
        if (std::filesystem::exists(file.path)) continue;
        std::fprintf(stderr, "bench: writing %s\n", file.path.c_str());
        const char* const forms[] = {"lf", "crlf", "utf8"};
        if (time_program({options.generator, file.path, std::to_string(file.lf_bytes),
                          forms[static_cast<int>(file.form)]}) < 0) {
            return false;
        }
    }
    return true;
}

// The first lines of a file, as a document of their own.
std::string first_lines_document(const std::string& from, const std::string& dir, size_t lines) {
    const std::string path = dir + "/log-" + std::to_string(lines) + "-lines.txt";
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    std::string line;
    for (size_t n = 0; n < lines && std::getline(in, line); ++n)
        out << line << '\n';
    return path;
}

Figures tool_figures(const FilePlan& plan) {
    Figures figures;
    for (const ToolCommand& tool : plan.tools) {
        std::vector<std::string> argv = tool.argv;
        argv.push_back(plan.file.path);
        figures[tool.name] = time_program(argv);
    }
    return figures;
}

Figures viewer_figures(const std::string& path) {
    Figures figures;
    std::istringstream lines(program_output({"/proc/self/exe", "viewer", path}));
    std::string name;
    double value = 0;
    while (lines >> name >> value)
        figures[name] = value;
    return figures;
}

// The tools, then korvane at each thread count; where the baseline runs
// too, right beside it, before it in every other round, so that neither
// binary always meets what the other leaves behind.
Round measure_round(const Options& options, const FilePlan& plan, int round_number) {
    Round round;
    round.tools = tool_figures(plan);
    const std::string& path = plan.file.path;
    for (int count : plan.threads) {
        const bool paired = std::find(plan.baseline_threads.begin(), plan.baseline_threads.end(),
                                      count) != plan.baseline_threads.end();
        const auto run_baseline = [&] {
            round.baseline[count] = run_korvane(options.baseline, path, count, plan.searches);
        };
        if (paired && round_number % 2 == 1) run_baseline();
        round.korvane[count] = run_korvane(options.korvane, path, count, plan.searches);
        if (paired && round_number % 2 == 0) run_baseline();
    }
    return round;
}

// The plans' files by turns, round by round, so that they meet the same
// conditions (a CR LF file and its LF twin).
std::vector<FileResult> measure_by_turns(const Options& options,
                                         const std::vector<FilePlan>& plans) {
    std::vector<FileResult> results;
    for (const FilePlan& plan : plans)
        results.push_back({plan.file, viewer_figures(plan.file.path), {}});
    for (int round = 0; round < options.rounds; ++round) {
        std::fprintf(stderr, "bench: %s, round %d\n", plans[0].file.name.c_str(), round + 1);
        for (size_t i = 0; i < plans.size(); ++i)
            results[i].rounds.push_back(measure_round(options, plans[i], round));
    }
    return results;
}

bool measure_big_documents(const Options& options) {
    return run_big_documents({options.data_dir, options.korvane, options.generator,
                              options.big_rounds, options.keep_big});
}

int run_benchmark(const Options& options) {
    if (options.big_only) {
        std::printf("## Measured\n\n");
        return measure_big_documents(options) ? 0 : 1;
    }
    const std::vector<FilePlan> plans = file_plans(options);
    if (!make_missing_files(options, plans)) {
        std::fprintf(stderr, "bench: the generator failed\n");
        return 1;
    }
    std::printf("## Measured\n\n");
    print_machine(thread_counts(), outer_thread_counts(), options.rounds, options.baseline);
    size_t at = 0;
    for (; plans[at].file.form == LogForm::lf; at += 2) {
        const std::vector<FileResult> results =
            measure_by_turns(options, {plans[at], plans[at + 1]});
        print_file_report(results[0], nullptr, plans[at].threads);
        if (!plans[at].baseline_threads.empty()) {
            print_baseline_report(results[0], plans[at].baseline_threads,
                                  {{kRareScan, "F3, absent, rare letters"},
                                   {kCommonScan, "F3, absent, common letters"}});
        }
        print_file_report(results[1], &results[0], plans[at + 1].threads);
    }
    const FilePlan& utf8 = plans[at];
    const FileResult result = measure_by_turns(options, {utf8}).front();
    print_utf8_report(result, utf8.threads);
    if (!utf8.baseline_threads.empty()) {
        print_baseline_report(result, utf8.baseline_threads,
                              {{kAsciiScan, "F3, absent, ASCII letters"}});
    }
    const FilePlan expressions =
        expressions_plan(data_file(options.data_dir, "1g", kLargeLogBytes, LogForm::lf));
    print_expressions_report(measure_by_turns(options, {expressions}).front(), expressions.threads);
    std::vector<PipeRun> pipe_runs;
    for (int round = 0; round < options.rounds; ++round)
        pipe_runs.push_back(run_korvane_on_slow_pipe(options.korvane));
    print_slow_pipe_report(pipe_runs);
    print_terminal_report(
        options.korvane,
        first_lines_document(plans[0].file.path, options.data_dir, kTerminalDocumentLines),
        kTerminalDocumentLines);
    return measure_big_documents(options) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "viewer") == 0) return run_viewer_bench(argv[2]);
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: %s --data DIR --korvane PATH --generator PATH [--baseline PATH] [--rounds N]\n"
            "       [--big-rounds N] [--keep-big 0|1] [--big-only 0|1]\n"
            "       %s viewer FILE\n",
            argv[0], argv[0]);
        return 2;
    }
    return run_benchmark(options);
}
