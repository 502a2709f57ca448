// Korvane as a user starts it: the real program in a fresh process on a
// pseudo-terminal of its own, from exec to its first screen, searches over
// the whole file, and ESC to the end of the process.
#pragma once

#include <string>
#include <vector>

struct KorvaneRun {
    double first_screen = -1;  // seconds from exec to the first painted screen
    // The searches of RunSearches, in its order, each in seconds; negative
    // when what it waits for did not come.
    std::vector<double> scans;
    double quit = -1;  // ESC to the end of the process
    // Resident memory when the first screen shows: the process's own
    // (anonymous) and the files' (the mapped document, the program), and
    // the peak of both together.
    double own_bytes = 0;
    double file_bytes = 0;
    double peak_bytes = 0;
};

// What a run looks for once its first screen shows, timed in this order:
// F3 for each text as typed (the hex form too: X'..'), Enter to "String not
// found"; / for each regular expression, typed with Enter, to "Pattern not
// found"; the pattern typed at /, all but its last key at once, and the
// last key once the screen is still, while the scan of the text before it
// runs: that key to the screen's first change; and & with the filter,
// Enter to the filtered view. No line of the file may hold a text or match
// an expression, nor the typed pattern or the text before its last key.
struct RunSearches {
    std::vector<std::string> texts = {};
    std::vector<std::string> expressions = {};
    std::string typed = {};   // none when empty
    std::string filter = {};  // none when empty
};

// One run of korvane on file with KORVANE_THREADS=threads.
KorvaneRun run_korvane(const std::string& korvane, const std::string& file, int threads,
                       const RunSearches& searches);

// Korvane on a document too big to wait for: what it shows at once, and
// what comes once every line is in.
struct BigDocumentRun {
    double first_screen = -1;  // exec to the first painted screen
    // exec to the last line shown by End (pressed until it shows): the end
    // of the count, or of the reading of a stream
    double all_lines = -1;
    double end = -1;   // End once every line is in: the key to the last line
    double scan = -1;  // F3 over every line, for a text none holds
    // Resident memory once every line is in: the process's own, the files'.
    double own_bytes = 0;
    double file_bytes = 0;
    double quit = -1;
};

// One run on file (or, without one, on stdin_fd as its standard input);
// last_line_mark is what the screen shows of the last line and nothing
// before it, absent a text that no line holds.
BigDocumentRun run_korvane_on_big_document(const std::string& korvane, const std::string& file,
                                           int stdin_fd, int threads,
                                           const std::string& last_line_mark,
                                           const std::string& absent);

struct PipeRun {
    double first_line = -1;  // seconds from exec to the pipe's first line on screen
    double quit = -1;        // ESC to the end of the process, the pipe still open
};

// korvane on its standard input: a pipe that has sent one line and then
// nothing more, as `(echo first; sleep 30) | korvane` gives it.
PipeRun run_korvane_on_slow_pipe(const std::string& korvane);
