// The benchmark: Korvane beside wc and grep on generated log files, each
// Korvane run a fresh process on a pseudo-terminal, as a user starts it.
// Prints a Markdown report.
//
//   korvane_bench --data DIR --korvane PATH --generator PATH
//   korvane_bench viewer FILE   (the in-process figures of one file: its
//                                lines and topics, and the moves)
//
// The files are made in DIR by the generator when they are not there yet,
// and reused afterwards.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_report.h"
#include "bench/bench_results.h"
#include "bench/child_processes.h"
#include "bench/korvane_runs.h"
#include "bench/viewer_bench.h"

namespace {

constexpr int kRounds = 7;
constexpr char kRarePattern[] = "Xylophone";
constexpr char kCommonPattern[] = "seaside";
constexpr char kHexPattern[] = "X'58796C6F70686F6E65'";  // Xylophone, byte for byte
constexpr size_t kTerminalDocumentLines = 10000;

struct Options {
    std::string data_dir;
    std::string korvane;
    std::string generator;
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
        } else {
            return false;
        }
    }
    return !options.data_dir.empty() && !options.korvane.empty() && !options.generator.empty();
}

// Each size with LF and with CR LF line ends, the LF file first.
std::vector<DataFile> data_files(const std::string& dir) {
    std::vector<DataFile> files;
    for (auto [name, bytes] : {std::pair{"100m", uint64_t{100} << 20}, {"1g", uint64_t{1} << 30}}) {
        for (bool crlf : {false, true}) {
            const std::string full = std::string("log-") + name + (crlf ? "-crlf" : "-lf");
            files.push_back({full, bytes, crlf, dir + "/" + full + ".txt"});
        }
    }
    return files;
}

bool make_missing_files(const Options& options, const std::vector<DataFile>& files) {
    std::filesystem::create_directories(options.data_dir);
    for (const DataFile& file : files) {
        if (std::filesystem::exists(file.path)) continue;
        std::fprintf(stderr, "bench: writing %s\n", file.path.c_str());
        if (time_program({options.generator, file.path, std::to_string(file.lf_bytes),
                          file.crlf ? "crlf" : "lf"}) < 0) {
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

// The machine's processors, then 1, 2 and 4.
std::vector<int> thread_counts() {
    const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<int> counts = {processors};
    for (int count : {1, 2, 4}) {
        if (count != processors) counts.push_back(count);
    }
    return counts;
}

Figures tool_figures(const std::string& path) {
    return {
        {"wc", time_program({"wc", "-l", path})},
        {"grep_exact", time_program({"grep", "-c", kRarePattern, path})},
        {"grep_rare", time_program({"env", "LC_ALL=C", "grep", "-ci", kRarePattern, path})},
        {"grep_common", time_program({"env", "LC_ALL=C", "grep", "-ci", kCommonPattern, path})},
    };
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

Round measure_round(const Options& options, const std::string& path,
                    const std::vector<int>& threads) {
    Round round;
    round.tools = tool_figures(path);
    for (int count : threads) {
        round.korvane[count] =
            run_korvane(options.korvane, path, count, {kRarePattern, kCommonPattern, kHexPattern});
    }
    return round;
}

int run_benchmark(const Options& options) {
    const std::vector<DataFile> files = data_files(options.data_dir);
    if (!make_missing_files(options, files)) {
        std::fprintf(stderr, "bench: the generator failed\n");
        return 1;
    }
    const std::vector<int> threads = thread_counts();
    std::printf("## Measured\n\n");
    print_machine(threads, kRounds);
    // A size's two files by turns, round by round, so that the CR LF file
    // and its LF twin meet the same conditions.
    for (size_t lf = 0; lf < files.size(); lf += 2) {
        FileResult results[2] = {{files[lf], viewer_figures(files[lf].path), {}},
                                 {files[lf + 1], viewer_figures(files[lf + 1].path), {}}};
        for (int round = 0; round < kRounds; ++round) {
            std::fprintf(stderr, "bench: %s, round %d\n", files[lf].name.c_str(), round + 1);
            for (FileResult& result : results)
                result.rounds.push_back(measure_round(options, result.file.path, threads));
        }
        print_file_report(results[0], nullptr, threads);
        print_file_report(results[1], &results[0], threads);
    }
    std::vector<PipeRun> pipe_runs;
    for (int round = 0; round < kRounds; ++round)
        pipe_runs.push_back(run_korvane_on_slow_pipe(options.korvane));
    print_slow_pipe_report(pipe_runs);
    print_terminal_report(
        options.korvane,
        first_lines_document(files[0].path, options.data_dir, kTerminalDocumentLines),
        kTerminalDocumentLines);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "viewer") == 0) return run_viewer_bench(argv[2]);
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --data DIR --korvane PATH --generator PATH\n"
                     "       %s viewer FILE\n",
                     argv[0], argv[0]);
        return 2;
    }
    return run_benchmark(options);
}
