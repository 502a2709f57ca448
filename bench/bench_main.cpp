// The benchmark: Korvane beside wc and grep on generated log files, and the
// bytes its terminal host sends for a key. Prints a Markdown report.
//
//   korvane_bench --data DIR --korvane PATH --generator PATH
//   korvane_bench viewer FILE [TWIN]   (one file's figures, in a process of
//                                       its own; TWIN loaded by turns with it)
//
// The files are made in DIR by the generator when they are not there yet,
// and reused afterwards. Every time is the best of a few runs.
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/child_processes.h"
#include "bench/terminal_session.h"
#include "bench/viewer_bench.h"

namespace {

constexpr int kToolRuns = 5;
constexpr char kRarePattern[] = "Xylophone";
constexpr char kCommonPattern[] = "seaside";
constexpr char kHexPattern[] = "X'58796C6F70686F6E65'";  // Xylophone, byte for byte
constexpr size_t kTerminalDocumentLines = 10000;

struct Options {
    std::string data_dir;
    std::string korvane;
    std::string generator;
};

struct DataFile {
    std::string name;
    uint64_t lf_bytes;  // the size of its LF form
    bool crlf;
    std::string path;
};

using Figures = std::map<std::string, double>;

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

double best_tool_time(const std::vector<std::string>& argv) {
    return best_of(kToolRuns, [&] { return time_program(argv); });
}

Figures tool_figures(const std::string& path) {
    return {
        {"wc", best_tool_time({"wc", "-l", path})},
        {"grep_exact", best_tool_time({"grep", "-c", kRarePattern, path})},
        {"grep_rare", best_tool_time({"env", "LC_ALL=C", "grep", "-ci", kRarePattern, path})},
        {"grep_common", best_tool_time({"env", "LC_ALL=C", "grep", "-ci", kCommonPattern, path})},
    };
}

Figures korvane_figures(const std::string& path, const std::string& twin_path) {
    Figures figures;
    std::vector<std::string> argv = {"/proc/self/exe", "viewer", path};
    if (!twin_path.empty()) argv.push_back(twin_path);
    std::istringstream lines(program_output(argv));
    std::string name;
    double value = 0;
    while (lines >> name >> value)
        figures[name] = value;
    return figures;
}

// The value after the colon of the first line that starts with prefix.
std::string field_of(const std::string& path, const std::string& prefix) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t value = line.find_first_not_of(" \t", line.find(':') + 1);
        return value == std::string::npos ? "" : line.substr(value);
    }
    return "?";
}

void print_machine() {
    utsname system{};
    uname(&system);
    const double memory_kib = std::stod("0" + field_of("/proc/meminfo", "MemTotal"));
    std::printf("Machine: %ld processors (nproc), %s, %.1f GiB of memory, %s %s.\n\n",
                sysconf(_SC_NPROCESSORS_ONLN), field_of("/proc/cpuinfo", "model name").c_str(),
                memory_kib / (1 << 20), system.sysname, system.release);
}

std::string seconds_text(double seconds) {
    char text[32];
    if (seconds < 0) return "n/a";
    if (seconds < 0.001) {
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    } else if (seconds < 1) {
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    }
    return text;
}

void print_ratio_row(const char* what, double ours, const char* tool, double theirs,
                     const char* target) {
    std::printf("| %s | %s | %s %s | %.2f | %s |\n", what, seconds_text(ours).c_str(), tool,
                seconds_text(theirs).c_str(), ours / theirs, target);
}

void print_file_report(const DataFile& file, Figures& tools, Figures& ours) {
    const double bytes = static_cast<double>(std::filesystem::file_size(file.path));
    const double lines = ours["lines"];
    std::printf("### %s: %.0f MiB, %.0f lines, %.0f topics\n\n", file.name.c_str(),
                bytes / (1 << 20), lines, ours["topics"]);
    std::printf("| What | Korvane | Compared with | Ratio | Target |\n|---|---|---|---|---|\n");
    print_ratio_row("load to the first screen", ours["load_best"], "`wc -l`", tools["wc"],
                    "at most 5 (aim 4)");
    if (file.crlf) {
        print_ratio_row("load, CR LF against LF (by turns)", ours["load_best"], "LF load",
                        ours["load_best"] / ours["load_ratio"], "at most 1.15");
    }
    const double limit = bytes + 40 * lines + (16 << 20);
    std::printf(
        "| peak memory (VmHWM) | %.0f MiB | the file, %.0f MiB | %.3f | at most %.3f "
        "(file + 40 B a line + 16 MiB) |\n",
        ours["peak_bytes"] / (1 << 20), bytes / (1 << 20), ours["peak_bytes"] / bytes,
        limit / bytes);
    print_ratio_row("F3, absent, rare letters", ours["scan_rare"], "`LC_ALL=C grep -ci`",
                    tools["grep_rare"], "at most 0.5");
    print_ratio_row("F3, absent, common letters", ours["scan_common"], "`LC_ALL=C grep -ci`",
                    tools["grep_common"], "at most 0.5");
    print_ratio_row("F3, hex (exact bytes)", ours["scan_hex"], "`grep -c`", tools["grep_exact"],
                    "at most 0.4");
    std::printf("\n| Key | Time | Target |\n|---|---|---|\n");
    const std::pair<const char*, const char*> moves[] = {
        {"end", "End"},
        {"home", "Home"},
        {"page_down", "PgDn"},
        {"page_up", "PgUp"},
        {"topic_jump", "a topic"},
        {"alt_t", "ALT-T"},
        {"free_document", "free_document"},
    };
    for (auto [key, label] : moves) {
        const bool timed_move = std::strcmp(key, "alt_t") != 0 && std::strcmp(key, "free_document");
        std::printf("| %s | %s | %s |\n", label, seconds_text(ours[key]).c_str(),
                    timed_move ? "under 1 ms" : "none");
    }
    std::printf("| first load (memory not yet touched) | %s | none |\n\n",
                seconds_text(ours["load"]).c_str());
    std::fflush(stdout);
}

// Bytes the terminal host sends for each key, on a document of 10,000 lines.
void print_terminal_report(const Options& options, const std::string& document) {
    TerminalSession session(options.korvane, document);
    if (!session.ok()) {
        std::printf("The terminal session did not start.\n\n");
        return;
    }
    std::printf("### Bytes sent to the terminal, %zu-line document, 80x25\n\n",
                kTerminalDocumentLines);
    std::printf("| Key | Bytes |\n|---|---|\n");
    const std::pair<const char*, const char*> keys[] = {
        {"Down", "\x1b[B"},        {"Down", "\x1b[B"},
        {"PgDn", "\x1b[6~"},       {"PgDn", "\x1b[6~"},
        {"End", "\x1b[F"},         {"Home", "\x1b[H"},
        {"F1 (help)", "\x1bOP"},   {"ESC (help closed)", "\x1b"},
        {"F3 (prompt)", "\x1bOR"}, {"typing ERROR", "ERROR"},
        {"Enter (found)", "\r"},
    };
    for (auto [label, bytes] : keys)
        std::printf("| %s | %zu |\n", label, session.press(bytes));
    std::printf("\n");
}

void print_quit_report(const Options& options, const std::string& file) {
    TerminalSession session(options.korvane, file);
    if (!session.ok()) return;
    session.press("\x1b");  // the document index opens by itself: close it
    std::printf(
        "Quit (ESC) on %s, until the process has ended: %s (target under 50 ms; the "
        "terminal host waits about 25 ms to tell ESC from a key's sequence).\n\n",
        std::filesystem::path(file).filename().c_str(),
        seconds_text(session.press_and_time_exit("\x1b")).c_str());
}

int run_benchmark(const Options& options) {
    const std::vector<DataFile> files = data_files(options.data_dir);
    if (!make_missing_files(options, files)) {
        std::fprintf(stderr, "bench: the generator failed\n");
        return 1;
    }
    std::printf("## Measured\n\n");
    print_machine();
    for (size_t i = 0; i < files.size(); ++i) {
        const DataFile& file = files[i];
        Figures tools = tool_figures(file.path);
        // A CR LF file follows its LF twin in the list.
        Figures ours = korvane_figures(file.path, file.crlf ? files[i - 1].path : "");
        print_file_report(file, tools, ours);
    }
    print_terminal_report(
        options, first_lines_document(files[0].path, options.data_dir, kTerminalDocumentLines));
    print_quit_report(options, files[2].path);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "viewer") == 0) {
        return run_viewer_bench(
            {argv[2], kRarePattern, kCommonPattern, kHexPattern, argc == 4 ? argv[3] : ""});
    }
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
