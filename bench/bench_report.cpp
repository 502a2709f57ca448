// The report: for each file, the tools' medians, then Korvane at each
// thread count (a median of the rounds, and the median of its ratios to a
// tool's run of the same round), then the keys measured in-process; where
// a baseline ran, this build against it, run against run.
#include "bench/bench_report.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/terminal_session.h"

namespace {

// The divisor for every size printed in MiB. The shift is done in int and then converted, and
// 1048576 is exact in a double.
constexpr double kMiB = 1 << 20;

// The value after the colon of the first line that starts with prefix.
std::string field_of(const std::string& path, const std::string& prefix) {
    // A file that cannot be opened yields no lines, so it ends in the same "?" as a file without
    // the field.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        // The value starts at the first character after the colon that is no space or tab:
        // "MemTotal:  16384 kB" gives "16384 kB". In a line without a colon find returns npos,
        // npos + 1 wraps to 0, and the search starts at the beginning of the line.
        const size_t value = line.find_first_not_of(" \t", line.find(':') + 1);
        return value == std::string::npos ? "" : line.substr(value);
    }
    return "?";
}

// Picks the unit by size: 0.0005 becomes "500.0 us", 0.0123 "12.3 ms" and 1.5 "1.50 s". A negative
// time stands for a figure that was not obtained. It has to be tested first, since it is also
// below 0.001 and would be printed as microseconds.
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

// A negative ratio means there is nothing to compare, and the value is returned without brackets:
// "1.50 s" with 0.25 gives "1.50 s (0.25)", with -1 just "1.50 s". The row methods below return -1
// from their ratio lambdas for this.
std::string with_ratio(const std::string& value, double ratio) {
    char text[64];
    std::snprintf(text, sizeof text, "%s (%.2f)", value.c_str(), ratio);
    return ratio < 0 ? value : text;
}

std::string mib_text(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MiB", bytes / kMiB);
    return text;
}

using RunFigure = std::function<double(const KorvaneRun&)>;

// The search at that place of the run's, which it may not have come to.
RunFigure scan_figure(size_t scan) {
    // The place is captured by value, so the function can outlive this call. A run with fewer
    // searches gives -1, which seconds_text turns into "n/a", instead of a read past the end.
    return [scan](const KorvaneRun& run) { return scan < run.scans.size() ? run.scans[scan] : -1; };
}

// Writes one Markdown table straight to standard output: print_header first, then a call for each
// row, all with the same thread counts as columns. It keeps references to the result and the
// counts, so both must outlive the table, and a temporary must not be passed for either.
class FileTable {
  public:
    FileTable(const FileResult& result, const std::vector<int>& thread_counts)
        : result_(result), thread_counts_(thread_counts) {}

    // The titles and the rule below them must have as many columns as row() prints, two more than
    // there are thread counts. Counts of 8 and 1 give "| What | 8 threads | 1 thread | Target |"
    // and four "---" cells.
    void print_header() const {
        std::printf("| What |");
        for (int threads : thread_counts_)
            std::printf(" %d thread%s |", threads, threads == 1 ? "" : "s");
        std::printf(" Target |\n|---|");
        for (size_t i = 0; i < thread_counts_.size(); ++i)
            std::printf("---|");
        std::printf("---|\n");
    }

    // Median times, each with the median ratio to the tool of its round.
    void time_row(const char* what, const RunFigure& figure, const char* tool,
                  const char* target) const {
        row(what, target, [&](int threads) {
            // at() throws for a thread count the round did not run, so the table's counts have to
            // be among those measure_round went through for this file.
            const double time = median_of(result_.rounds, [&](const Round& round) {
                return figure(round.korvane.at(threads));
            });
            if (!tool) return seconds_text(time);
            // The ratio is taken within each round and the median afterwards, so that a slow spell
            // of the machine weighs on both sides of a ratio. It can differ from the ratio of the
            // medians: 1, 2 and 9 s against 10, 4 and 10 s give 0.1, 0.5 and 0.9, so 0.50, while
            // the medians 2 and 10 would give 0.20.
            const double ratio = median_of(result_.rounds, [&](const Round& round) {
                const double ours = figure(round.korvane.at(threads));
                return ours < 0 ? -1 : ours / round.tools.at(tool);
            });
            return with_ratio(seconds_text(time), ratio);
        });
    }

    // Median sizes, with the ratio to a limit when there is one.
    void memory_row(const char* what, const RunFigure& figure, double limit,
                    const char* target) const {
        row(what, target, [&](int threads) {
            const double bytes = median_of(result_.rounds, [&](const Round& round) {
                return figure(round.korvane.at(threads));
            });
            // A limit of 0 means no limit; the test also keeps the division away from zero.
            return limit > 0 ? with_ratio(mib_text(bytes), bytes / limit) : mib_text(bytes);
        });
    }

    // This build's median time against the baseline's, with the median
    // ratio of the two runs of each round.
    void baseline_row(const char* what, const RunFigure& figure, const char* target) const {
        row(what, target, [&](int threads) {
            // A pointer to member chooses which of the round's two maps to read, so that both
            // medians are made by the same code.
            const auto median = [&](const std::map<int, KorvaneRun> Round::*runs) {
                return median_of(result_.rounds, [&](const Round& round) {
                    return figure((round.*runs).at(threads));
                });
            };
            const double ratio = median_of(result_.rounds, [&](const Round& round) {
                const double ours = figure(round.korvane.at(threads));
                // The baseline may have run at fewer thread counts than korvane. A table with this
                // row must be built with the baseline's counts, or at() throws.
                const double theirs = figure(round.baseline.at(threads));
                // A baseline time of zero is refused along with a negative one, because it is the
                // divisor.
                return ours < 0 || theirs <= 0 ? -1 : ours / theirs;
            });
            return with_ratio(seconds_text(median(&Round::korvane)) + " against " +
                                  seconds_text(median(&Round::baseline)),
                              ratio);
        });
    }

    // The first screen of this CR LF file against its LF twin's of the same round.
    void twin_row(const FileResult& lf_twin, const char* target) const {
        row("first screen, CR LF against LF (same round)", target, [&](int threads) {
            const double ratio = median_of(result_.rounds, [&](const Round& round) {
                // The round's number is worked out from its address, as the lambda is given the
                // round alone. This holds only while median_of passes the elements of
                // result_.rounds themselves; with copies the subtraction would be meaningless.
                const size_t index = static_cast<size_t>(&round - result_.rounds.data());
                // The twin needs as many rounds as this file, at the same thread counts.
                // measure_by_turns sees to the rounds by measuring both files in every one.
                const double lf = lf_twin.rounds.at(index).korvane.at(threads).first_screen;
                const double crlf = round.korvane.at(threads).first_screen;
                return lf > 0 && crlf > 0 ? crlf / lf : -1;
            });
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", ratio);
            return std::string(text);
        });
    }

  private:
    // The common shape of all rows: the label, one cell for each thread count in the header's
    // order, then the target. The cell function gets the thread count and returns finished text.
    // Nothing is escaped, so a "|" in a label would start a new column.
    template <typename Cell>
    void row(const char* what, const char* target, const Cell& cell) const {
        std::printf("| %s |", what);
        for (int threads : thread_counts_)
            std::printf(" %s |", cell(threads).c_str());
        std::printf(" %s |\n", target);
    }

    const FileResult& result_;
    const std::vector<int>& thread_counts_;
};

// Each tool's median, by its label and its name in the rounds.
void print_tools(const FileResult& result,
                 const std::vector<std::pair<const char*, const char*>>& tools) {
    std::printf("The tools, median of %zu:", result.rounds.size());
    // A space goes before the first tool and "; " before the later ones, so that the list ends
    // cleanly in the full stop.
    const char* separator = " ";
    for (auto [label, name] : tools) {
        // The name must be one that the file's plan gave a tool, as at() throws otherwise. The
        // lambda captures a structured binding, which takes C++20.
        const double time =
            median_of(result.rounds, [&](const Round& round) { return round.tools.at(name); });
        std::printf("%s%s %s", separator, label, seconds_text(time).c_str());
        separator = "; ";
    }
    std::printf(".\n\n");
}

void print_file_heading(const FileResult& result) {
    // The size on disk, since the plan's own figure is just what the generator was asked for.
    // file_size throws if the file is gone.
    const double bytes = static_cast<double>(std::filesystem::file_size(result.file.path));
    // A copy, because operator[] is not const: it adds a missing name with the value 0.
    Figures viewer = result.viewer;
    std::printf("### %s: %.0f MiB, %.0f lines, %.0f topics\n\n", result.file.name.c_str(),
                bytes / kMiB, viewer["lines"], viewer["topics"]);
}

// The targets are words for the last column. No code here compares a figure with them, so a missed
// target does not change the exit status.
constexpr char kFirstScreenTarget[] = "at most 0.5 with 8 or more threads (aim 0.25), 2.5 with 1";
constexpr char kScanTarget[] = "at most 0.1 with 8 or more threads";
// Against the baseline: no slower than the rounds' own spread.
constexpr char kNotSlowerTarget[] = "at most 1.05";

void print_first_screen_rows(const FileTable& table) {
    table.time_row(
        "first screen (to `wc -l`)", [](const KorvaneRun& run) { return run.first_screen; }, "wc",
        kFirstScreenTarget);
    table.time_row(
        "exec to exit, ESC at the first screen (to `wc -l`)",
        [](const KorvaneRun& run) {
            // Both parts must be there before they are added. Otherwise a first screen of 1.5 s
            // and a quit of -1 would add up to a believable 0.5 s.
            return run.first_screen < 0 || run.quit < 0 ? -1 : run.first_screen + run.quit;
        },
        "wc", "none");
}

// The quit and the memory at the first screen, for a file of that many lines.
void print_quit_and_memory_rows(const FileTable& table, double lines) {
    table.time_row(
        "quit: ESC to the end of the process", [](const KorvaneRun& run) { return run.quit; },
        nullptr, "under 50 ms (the ESC delay is 25 ms)");
    // For 10,000,000 lines this is 160,000,000 bytes plus 32 MiB, about 185 MiB in all; the ratio
    // printed is the part of it that was used.
    const double own_limit = 16 * lines + 32 * kMiB;
    table.memory_row(
        "own memory at the first screen (to 16 B a line + 32 MiB)",
        [](const KorvaneRun& run) { return run.own_bytes; }, own_limit, "at most 1");
    table.memory_row(
        "file-backed memory at the first screen",
        [](const KorvaneRun& run) { return run.file_bytes; }, 0, "none");
    table.memory_row(
        "peak resident memory (VmHWM)", [](const KorvaneRun& run) { return run.peak_bytes; }, 0,
        "none");
}

// The figures are taken by value for the same reason as in print_file_heading: the lookup by
// operator[] may insert.
void print_moves(Figures viewer) {
    std::printf(
        "\n| Key (in-process, with its repaint; best of 20) | Time | Target |\n|---|---|---|\n");
    // The key is the name under which the "viewer" run prints the figure, and has to match it
    // letter for letter. The label is free text for the reader.
    const struct {
        const char* key;
        const char* label;
        const char* target;
    } moves[] = {
        {"end", "End", "under 1 ms"},
        {"home", "Home", "under 1 ms"},
        {"page_down", "PgDn", "under 1 ms"},
        {"page_up", "PgUp", "under 1 ms"},
        {"half", "ALT-L 50%", "under 1 ms"},
        {"end_wrapped", "End, long lines wrapped", "at most 10 ms"},
        {"page_down_wrapped", "PgDn, long lines wrapped", "at most 10 ms"},
        {"topic_jump", "a topic", "under 1 ms"},
        {"alt_t", "ALT-T (clears every tag)", "none"},
        {"free_document", "free_document", "none"},
    };
    for (const auto& move : moves)
        std::printf("| %s | %s | %s |\n", move.label, seconds_text(viewer[move.key]).c_str(),
                    move.target);
    std::printf("\n");
}

}  // namespace

void print_machine(const std::vector<int>& thread_counts, const std::vector<int>& utf8_threads,
                   int rounds, const std::string& baseline) {
    // Zeroed first, so that the name and release are empty strings should uname fail.
    utsname system{};
    uname(&system);
    // The leading "0" keeps stod from throwing when the field was not found: "0?" reads as 0,
    // while "016384 kB" still reads as 16384, the parse stopping at the space. The figure is in
    // KiB, hence the division by 1 << 20 for GiB below.
    const double memory_kib = std::stod("0" + field_of("/proc/meminfo", "MemTotal"));
    std::printf("Machine: %ld processors (nproc), %s, %.1f GiB of memory, %s %s.\n\n",
                sysconf(_SC_NPROCESSORS_ONLN), field_of("/proc/cpuinfo", "model name").c_str(),
                memory_kib / (1 << 20), system.sysname, system.release);
    std::printf(
        "Each file: %d rounds; a round runs each tool once and then korvane once at each "
        "of",
        rounds);
    for (int threads : thread_counts)
        std::printf(" %d", threads);
    std::printf(
        " threads (KORVANE_THREADS), each in a fresh process in the C.UTF-8 locale; on "
        "the UTF-8 log at");
    for (int threads : utf8_threads)
        std::printf(" %d", threads);
    std::printf(" threads.\n\n");
    // What follows describes the baseline's runs. The UTF-8 log's thread counts serve for them
    // too, as both come from outer_thread_counts.
    if (baseline.empty()) return;
    std::printf(
        "Baseline: `%s`, on the 1 GiB LF log and the UTF-8 log, run right beside korvane at "
        "each of",
        baseline.c_str());
    for (int threads : utf8_threads)
        std::printf(" %d", threads);
    // This order is the one in measure_round, which numbers rounds from 0 and runs the baseline
    // last in even ones. The two have to be changed together.
    std::printf(" threads: after it in the first round, before it in the next, and so on.\n\n");
}

// Prints the whole section of an ASCII log. lf_twin is null for the LF log itself; for the CR LF
// log it is the LF result measured in the same rounds, and adds the row that compares the two.
void print_file_report(const FileResult& result, const FileResult* lf_twin,
                       const std::vector<int>& thread_counts) {
    print_file_heading(result);
    // The labels repeat by hand the commands and patterns of ascii_plan, and the second strings
    // are its tool names. A change to the plan has to be made here as well.
    print_tools(result, {{"`wc -l`", "wc"},
                         {"`grep -c Xylophone`", "grep_exact"},
                         {"`LC_ALL=C grep -ci Xylophone`", "grep_rare"},
                         {"`LC_ALL=C grep -ci seaside`", "grep_common"}});
    FileTable table(result, thread_counts);
    table.print_header();
    print_first_screen_rows(table);
    if (lf_twin) table.twin_row(*lf_twin, "at most 1.15");
    // The scan constants are places in the run's list of searches, so they must agree with the
    // order in which the plan's searches are run.
    table.time_row("F3, absent, rare letters (to `LC_ALL=C grep -ci`)", scan_figure(kRareScan),
                   "grep_rare", kScanTarget);
    table.time_row("F3, absent, common letters (to `LC_ALL=C grep -ci`)", scan_figure(kCommonScan),
                   "grep_common", kScanTarget);
    table.time_row("F3, hex, exact bytes (to `grep -c`)", scan_figure(kHexScan), "grep_exact",
                   "none");
    // Stricter than the heading's lookup: without a line count at() throws, since the memory limit
    // is computed from it.
    print_quit_and_memory_rows(table, result.viewer.at("lines"));
    print_moves(result.viewer);
    // Standard output is fully buffered when it goes to a file. Flushing here puts the finished
    // section there before the next measurements, which can take long or fail.
    std::fflush(stdout);
}

void print_utf8_report(const FileResult& result, const std::vector<int>& thread_counts) {
    print_file_heading(result);
    print_tools(result, {{"`wc -l`", "wc"},
                         {"`LC_ALL=C grep -ci Xylophone`", "grep_rare"},
                         {"`LC_ALL=C.UTF-8 grep -ci Xylophone`", "grep_rare_utf8"},
                         {"`LC_ALL=C.UTF-8 grep -ci Zürich`", "grep_beyond"}});
    FileTable table(result, thread_counts);
    table.print_header();
    print_first_screen_rows(table);
    // This row and the next show the same search, set against grep in two locales; the times agree
    // and the ratios differ.
    table.time_row("F3, absent, ASCII letters (to `LC_ALL=C grep -ci`)", scan_figure(kAsciiScan),
                   "grep_rare", kScanTarget);
    table.time_row("F3, absent, ASCII letters (to `LC_ALL=C.UTF-8 grep -ci`)",
                   scan_figure(kAsciiScan), "grep_rare_utf8", "none");
    table.time_row("F3, absent, beyond ASCII, every letter folded (to `LC_ALL=C.UTF-8 grep -ci`)",
                   scan_figure(kBeyondAsciiScan), "grep_beyond", "none");
    print_quit_and_memory_rows(table, result.viewer.at("lines"));
    print_moves(result.viewer);
    std::fflush(stdout);
}

// The file is the 1 GiB LF log again, measured with another plan, so its heading leaves out the
// size and its viewer figures are not printed a second time.
void print_expressions_report(const FileResult& result, const std::vector<int>& thread_counts) {
    std::printf("### %s: regular expressions and the filter view\n\n", result.file.name.c_str());
    print_tools(result, {{"`LC_ALL=C grep -cE 'err(or)?[0-9]+ timeout'`", "grep_absent"},
                         {"`LC_ALL=C grep -cE '.*id=[0-9a-f]{20}$'`", "grep_wildcard"},
                         {"`LC_ALL=C grep -c 'ERROR.*timeout'`", "grep_filter"}});
    FileTable table(result, thread_counts);
    table.print_header();
    table.time_row("`/err(or)?[0-9]+ timeout`, absent (to `LC_ALL=C grep -cE`)",
                   scan_figure(kAbsentExpressionScan), "grep_absent",
                   "at most 0.2 with 8 or more threads");
    table.time_row("`/.*id=[0-9a-f]{20}$`, absent, a leading wildcard (to `LC_ALL=C grep -cE`)",
                   scan_figure(kWildcardExpressionScan), "grep_wildcard", "at most 0.3");
    table.time_row("`&ERROR.*timeout`, 0.8 % of the lines kept (to `LC_ALL=C grep -c`)",
                   scan_figure(kFilterScan), "grep_filter", "at most 0.3");
    // No tool has a counterpart to a typed key, so the null tool name leaves the time without a
    // ratio.
    table.time_row(
        "a key typed at `/` while the text before it is looked for (the last of "
        "`err(or)?[0-9]+ timeout`), to the screen's first change",
        scan_figure(kTypedKeyScan), nullptr, "within 50 ms");
    std::printf("\n");
    std::fflush(stdout);
}

// The caller names the searches to compare, because an ASCII log and the UTF-8 log are searched
// for different texts. The thread counts must be the baseline's, as baseline_row reads both builds
// at each.
void print_baseline_report(const FileResult& result, const std::vector<int>& thread_counts,
                           const std::vector<ScanRow>& scans) {
    std::printf(
        "This build against the baseline on %s, each run beside the baseline's of its round: "
        "the median times, and the median of the ratios of the two runs.\n\n",
        result.file.name.c_str());
    FileTable table(result, thread_counts);
    table.print_header();
    table.baseline_row(
        "first screen", [](const KorvaneRun& run) { return run.first_screen; }, kNotSlowerTarget);
    for (const ScanRow& scan : scans)
        table.baseline_row(scan.what, scan_figure(scan.scan), kNotSlowerTarget);
    std::printf("\n");
    std::fflush(stdout);
}

void print_slow_pipe_report(const std::vector<PipeRun>& runs) {
    // The pipe's runs are not Rounds, so the median is taken here: the middle of the sorted
    // values, the fourth of 7, or the upper of the two middle ones for an even number. No runs
    // give -1, printed as "n/a".
    const auto median = [&](double PipeRun::*figure) {
        std::vector<double> values;
        for (const PipeRun& run : runs)
            values.push_back(run.*figure);
        std::sort(values.begin(), values.end());
        return values.empty() ? -1 : values[values.size() / 2];
    };
    std::printf("### A slow pipe: `(echo first; sleep 30) | korvane`, median of %zu\n\n",
                runs.size());
    std::printf("| What | Time | Target |\n|---|---|---|\n");
    std::printf(
        "| exec to the first line on screen | %s | under 150 ms (the first screen waits "
        "100 ms for a screenful) |\n",
        seconds_text(median(&PipeRun::first_line)).c_str());
    std::printf("| quit: ESC to the end of the process, the pipe open | %s | under 50 ms |\n\n",
                seconds_text(median(&PipeRun::quit)).c_str());
}

void print_terminal_report(const std::string& korvane, const std::string& document, size_t lines) {
    TerminalSession session(korvane, document);
    // The first screen has to be up before a key is pressed, or its drawing could be counted as
    // the first key's bytes. If it does not come, a sentence replaces the table and the benchmark
    // goes on.
    if (session.wait_for_first_screen() < 0) {
        std::printf("The terminal session did not start.\n\n");
        return;
    }
    std::printf("### Bytes sent to the terminal, %zu-line document, 80x25\n\n", lines);
    std::printf("| Key | Bytes |\n|---|---|\n");
    // The order matters, as all keys go to one session and each acts on the screen the last one
    // left: ESC closes the help that F1 opened, and Enter searches for the ERROR typed at F3's
    // prompt. Down and PgDn are pressed twice, each press with its own row.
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
