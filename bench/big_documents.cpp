// The big documents come from the generator's 8 GiB log: the gzip file is
// its first 3.5 GiB or so (gzip -1 makes 1 GiB of them), the stream its
// first 4 GiB, each cut at a line's end, so that every document's last line
// is whole and known. What the screen shows of a last line, and of no line
// before it, is its time of day to the millisecond: the log's time stamps
// grow by some milliseconds a line (and the terminal gets only the cells
// that change, so the date's first bytes may not come again).
#include "bench/big_documents.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "bench/child_processes.h"
#include "bench/korvane_runs.h"

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;
constexpr double kMiB = 1 << 20;
constexpr uint64_t kBigFileBytes = 8 * kGiB;
constexpr uint64_t kGzipTextBytes = uint64_t{3584} << 20;
constexpr uint64_t kStreamBytes = 4 * kGiB;
// The F3 run is timed until the not-found message shows, so this text must occur in no document.
constexpr char kAbsent[] = "Xylophone";
// The time of day in a log line: "2027-01-02 08:00:00.007 ...".
constexpr size_t kTimeAt = 11;
// The date and the blank after it fill bytes 0 to 10, so the time starts at 11; "08:00:00.007" is
// 12 bytes.
constexpr size_t kTimeBytes = 12;

// An empty feeder makes run_on open file by name; otherwise file stays empty and the feeder's
// output becomes standard input.
struct BigDocument {
    std::string name;
    std::vector<std::string> tool;    // writes the document's line count
    std::string file;                 // what korvane opens; empty: its standard input
    std::vector<std::string> feeder;  // what writes that standard input
    std::string mark;                 // of its last line
    // Stays 0 until run_big_documents counts the lines, after the list is built.
    uint64_t lines = 0;
};

// The tool's and korvane's runs on one document in one round; a negative figure means none was
// taken.
struct BigRound {
    double tool = -1;
    // Keyed by thread count. print_document_rows reads it with at(), so every count it is given
    // needs an entry here.
    std::map<int, BigDocumentRun> korvane;
};

// The offset just past the last LF at or before `offset`.
uint64_t line_end_before(const std::string& path, uint64_t offset) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string tail(4096, '\0');
    // Reads the 4096 bytes that end just before offset, so offset must be at least 4096. With
    // offset 10000 the block starts at 5904, and an LF at index 4000 of it gives 9905.
    const ssize_t got = pread(fd, tail.data(), tail.size(), static_cast<off_t>(offset - 4096));
    close(fd);
    const size_t lf = got > 0 ? tail.rfind('\n', static_cast<size_t>(got) - 1) : std::string::npos;
    // Without an LF in the block, or when nothing was read, the offset comes back unchanged.
    return lf == std::string::npos ? offset : offset - 4096 + lf + 1;
}

// What the screen shows of the line that ends at `end` (just past its LF).
std::string mark_of_line_ending(const std::string& path, uint64_t end) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string tail(4096, '\0');
    const ssize_t got = pread(fd, tail.data(), tail.size(), static_cast<off_t>(end - 4096));
    close(fd);
    // The search below counts from the block's end, so it needs all 4096 bytes; a shorter read
    // gives an empty mark.
    if (got != static_cast<ssize_t>(tail.size())) return "";
    // Index 4095 is the line's own LF, so the search for the one before it starts at 4094. If that
    // is at 3999, the line starts at 4000 and the mark is bytes 4011 to 4022. The line has to fit
    // in the block.
    const size_t start = tail.rfind('\n', tail.size() - 2) + 1;
    return tail.substr(start + kTimeAt, kTimeBytes);
}

uint64_t free_bytes(const std::string& dir) {
    struct statvfs info {};
    // A directory that cannot be queried counts as full, which leads the caller to its "Not
    // measured" message.
    if (statvfs(dir.c_str(), &info) != 0) return 0;
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

bool generate(const BigDocumentOptions& options, const std::string& path, uint64_t bytes) {
    if (std::filesystem::exists(path)) return true;
    std::fprintf(stderr, "bench: writing %s\n", path.c_str());
    return time_program({options.generator, path, std::to_string(bytes), "lf"}) >= 0;
}

bool compress(const std::string& from, uint64_t bytes, const std::string& path) {
    if (std::filesystem::exists(path)) return true;
    std::fprintf(stderr, "bench: writing %s\n", path.c_str());
    // The final name alone marks the file as made, so the output grows under another name and is
    // renamed after the shell ends. A run stopped midway leaves only the .part file, which the
    // next one overwrites.
    const std::string made = path + ".part";
    // After sh -c and its script, the first argument is $0: here the source, then the byte count
    // as $1 and the target as $2. As arguments in quotes, paths with blanks stay whole.
    const bool done = time_program({"sh", "-c", "head -c \"$1\" -- \"$0\" | gzip -1 > \"$2\"", from,
                                    std::to_string(bytes), made}) >= 0;
    if (done) std::filesystem::rename(made, path);
    return done;
}

std::vector<BigDocument> big_documents(const std::string& small, const std::string& big,
                                       const std::string& gzip) {
    // Must be the same cut that compress was given, or the mark would belong to a line other than
    // the gzip text's last.
    const uint64_t gzip_end = line_end_before(big, kGzipTextBytes);
    // One offset serves the tool, the feeder and the mark, so the lines counted are the lines
    // streamed.
    const uint64_t stream_end = line_end_before(big, kStreamBytes);
    std::vector<BigDocument> documents = {
        {"1 GiB file",
         {"wc", "-l", small},
         small,
         {},
         mark_of_line_ending(small, std::filesystem::file_size(small)),
         0},
        {"8 GiB file",
         {"wc", "-l", big},
         big,
         {},
         mark_of_line_ending(big, std::filesystem::file_size(big)),
         0},
        {"1 GiB gzip file",
         {"sh", "-c", "zcat -- \"$0\" | wc -l", gzip},
         gzip,
         {},
         mark_of_line_ending(big, gzip_end),
         0},
        {"4 GiB stream",
         {"sh", "-c", "head -c \"$1\" -- \"$0\" | wc -l", big, std::to_string(stream_end)},
         "",
         {"head", "-c", std::to_string(stream_end), big},
         mark_of_line_ending(big, stream_end),
         0},
    };
    return documents;
}

BigDocumentRun run_on(const BigDocumentOptions& options, const BigDocument& document, int threads) {
    if (document.feeder.empty())
        return run_korvane_on_big_document(options.korvane, document.file, -1, threads,
                                           document.mark, kAbsent);
    int stream = -1;
    const int feeder = start_program(document.feeder, &stream);
    const BigDocumentRun run =
        run_korvane_on_big_document(options.korvane, "", stream, threads, document.mark, kAbsent);
    // A feeder still writing ends at its reader's end.
    close(stream);
    // Waiting has to follow the close: with the reading end still open here, a feeder blocked on a
    // full pipe would never exit.
    wait_for_program(feeder);
    return run;
}

// One negative figure voids the whole median, so a failed round is not averaged away. The values
// are a copy, free to be sorted: 3, 1, 2 gives 2, and 4, 1, 2, 3 gives 2.5.
double median(std::vector<double> values) {
    if (values.empty() || *std::min_element(values.begin(), values.end()) < 0) return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Below one second the text is in milliseconds: 0.0374 gives "37.4 ms", 2.5 gives "2.50 s", and a
// negative figure "n/a".
std::string seconds_text(double seconds) {
    char text[32];
    if (seconds < 0) return "n/a";
    if (seconds < 1) {
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    }
    return text;
}

void print_document_rows(const BigDocument& document, const std::vector<BigRound>& rounds,
                         const std::vector<int>& threads) {
    std::vector<double> tool;
    for (const BigRound& round : rounds)
        tool.push_back(round.tool);
    const double tool_median = median(tool);
    for (int count : threads) {
        // Takes one figure from each round's run at this row's thread count and gives their
        // median.
        const auto of = [&](const std::function<double(const BigDocumentRun&)>& figure) {
            std::vector<double> values;
            for (const BigRound& round : rounds)
                values.push_back(figure(round.korvane.at(count)));
            return median(values);
        };
        const double all_lines = of([](const BigDocumentRun& run) { return run.all_lines; });
        const double own = of([](const BigDocumentRun& run) { return run.own_bytes; });
        char ratio[32] = "";
        // The ratio stays empty unless both medians exist, and a zero tool time is never divided
        // by. 2.10 s against 1.40 s prints (1.50).
        if (all_lines >= 0 && tool_median > 0)
            std::snprintf(ratio, sizeof ratio, " (%.2f)", all_lines / tool_median);
        // Own memory appears as a total and per line: 200 MiB over 10,000,000 lines is 20.97 B. A
        // count of 0 prints 0.00 rather than dividing by it.
        std::printf(
            "| %s | %llu | %s | %d | %s | %s%s | %s | %s | %.0f MiB (%.2f B) | %.0f MiB |\n",
            document.name.c_str(), static_cast<unsigned long long>(document.lines),
            seconds_text(tool_median).c_str(), count,
            seconds_text(of([](const BigDocumentRun& run) { return run.first_screen; })).c_str(),
            seconds_text(all_lines).c_str(), ratio,
            seconds_text(of([](const BigDocumentRun& run) { return run.end; })).c_str(),
            seconds_text(of([](const BigDocumentRun& run) { return run.scan; })).c_str(),
            own / kMiB, document.lines ? own / static_cast<double>(document.lines) : 0.0,
            of([](const BigDocumentRun& run) { return run.file_bytes; }) / kMiB);
    }
}

void print_report(const std::vector<BigDocument>& documents,
                  const std::vector<std::vector<BigRound>>& results,
                  const std::vector<int>& threads, int rounds) {
    std::printf("\n### Big documents\n\n");
    std::printf(
        "Medians of %d rounds; every line in (exec to the last line shown by End) "
        "as a ratio to the tool's count of the same round. Own memory (`RssAnon`) and "
        "the files' (`RssFile`) once every line is in.\n\n",
        rounds);
    // The ten columns here must keep the order of the cells that print_document_rows writes.
    std::printf(
        "| Document | Lines | Tool | Threads | First screen | Every line in | End | "
        "F3, absent | Own memory (a line) | File-backed |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < documents.size(); ++i)
        print_document_rows(documents[i], results[i], threads);
}

// wc -l on a named file prints the count and then the name; the conversion stops after the digits.
// Output without a number gives 0.
uint64_t counted_lines(const std::vector<std::string>& tool) {
    return std::strtoull(program_output(tool).c_str(), nullptr, 10);
}

}  // namespace

bool run_big_documents(const BigDocumentOptions& options) {
    const std::string& dir = options.data_dir;
    const std::string small = dir + "/log-1g-lf.txt";
    const std::string big = dir + "/log-8g-lf.txt";
    const std::string gzip = dir + "/log-1g.gz";
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string spill_dir = tmpdir && *tmpdir ? tmpdir : "/tmp";
    // The 2 GiB are for the 1 GiB log and the gzip file, so 10 GiB are wanted when the big file is
    // missing and 2 GiB when it is there.
    const uint64_t wanted = (std::filesystem::exists(big) ? 0 : kBigFileBytes) + 2 * kGiB;
    if (free_bytes(dir) < wanted || free_bytes(spill_dir) < kStreamBytes + kGiB) {
        std::printf(
            "\n### Big documents\n\nNot measured: %s or %s lacks the room "
            "(%llu GiB for the files, 5 GiB for a stream's text).\n",
            dir.c_str(), spill_dir.c_str(), static_cast<unsigned long long>(wanted / kGiB));
        // Too little room skips the section but is no failure; false is kept for a file that could
        // not be made.
        return true;
    }
    // The order matters: the gzip file is cut from the big log, so that log must exist before
    // line_end_before reads it.
    if (!generate(options, small, kGiB) || !generate(options, big, kBigFileBytes) ||
        !compress(big, line_end_before(big, kGzipTextBytes), gzip))
        return false;
    std::vector<BigDocument> documents = big_documents(small, big, gzip);
    for (BigDocument& document : documents)
        document.lines = counted_lines(document.tool);
    // hardware_concurrency may return 0 when the number is unknown; that counts as one processor.
    const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // With one processor both counts would be 1, so the list holds it once and no row is repeated.
    const std::vector<int> threads =
        processors > 1 ? std::vector<int>{processors, 1} : std::vector<int>{1};
    // Indexed by document, in the order of documents, and then by round; print_report pairs the
    // two lists by index.
    std::vector<std::vector<BigRound>> results(documents.size());
    for (int round = 0; round < options.rounds; ++round) {
        std::fprintf(stderr, "bench: big documents, round %d\n", round + 1);
        // Each round visits every document, with the tool and then each thread count back to back,
        // so that figures set side by side are taken close together.
        for (size_t i = 0; i < documents.size(); ++i) {
            BigRound measured;
            measured.tool = time_program(documents[i].tool);
            for (int count : threads)
                measured.korvane[count] = run_on(options, documents[i], count);
            results[i].push_back(measured);
        }
    }
    print_report(documents, results, threads, options.rounds);
    // Has to wait until the rounds are over, since the stream's tool and feeder read this file
    // each time. The 1 GiB log and the gzip file stay for a later run.
    if (!options.keep_big_file) std::filesystem::remove(big);
    return true;
}
