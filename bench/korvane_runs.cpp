// One run of the real program, driven the way a user would: wait for the
// first screen, close the index if it opened by itself, the searches, ESC.
#include "bench/korvane_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "bench/terminal_session.h"

namespace {

constexpr char kEscape[] = "\x1b";
constexpr char kF3[] = "\x1bOR";
constexpr char kCtrlEnd[] = "\x1b[1;5F";  // blanks the field from the cursor on
constexpr char kNotFound[] = "String not found";
constexpr char kPatternNotFound[] = "Pattern not found";
constexpr char kFiltered[] = "FILTERED";
constexpr char kHome[] = "\x1b[H";
constexpr char kEnd[] = "\x1b[F";
// How often End is pressed again while the lines come in: a stream's End
// shows the lines so far.
constexpr int kEndAgainMs = 250;

// A "Name: value kB" field of a process's status file, in bytes.
double status_bytes(int pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) * 1024;
    }
    return 0;
}

// F3 with the pattern in a cleared field: seconds from Enter to the message.
double search_for_absent(TerminalSession& session, const std::string& pattern) {
    session.press(kF3);
    session.press(kCtrlEnd);
    session.press(pattern);
    const double seconds = session.press_and_time("\r", kNotFound);
    session.press(" ");
    return seconds;
}

// / with the expression and Enter in one write: the scans that the typing
// starts give way to the next key at once. Seconds to the message.
double search_for_absent_expression(TerminalSession& session, const std::string& expression) {
    session.press("/");
    return session.press_and_time(expression + "\r", kPatternNotFound);
}

// / and the pattern but its last key, then the last key while the scan
// of the text before it runs: its seconds to the screen's first change.
// ESC then closes the prompt.
double key_during_scan(TerminalSession& session, const std::string& pattern) {
    session.press("/");
    session.press_and_time_reply(pattern.substr(0, pattern.size() - 1));
    const double seconds = session.press_and_time_reply(pattern.substr(pattern.size() - 1));
    session.press(kEscape);
    return seconds;
}

// & with the filter in a cleared field: seconds from Enter to the view.
double filter_lines(TerminalSession& session, const std::string& filter) {
    session.press("&");
    session.press(kCtrlEnd);
    session.press(filter);
    return session.press_and_time("\r", kFiltered);
}

}  // namespace

KorvaneRun run_korvane(const std::string& korvane, const std::string& file, int threads,
                       const RunSearches& searches) {
    KorvaneRun run;
    TerminalSession session(korvane, file, {"KORVANE_THREADS=" + std::to_string(threads)});
    run.first_screen = session.wait_for_first_screen();
    if (run.first_screen < 0) return run;
    run.own_bytes = status_bytes(session.pid(), "RssAnon");
    run.file_bytes = status_bytes(session.pid(), "RssFile");
    run.peak_bytes = status_bytes(session.pid(), "VmHWM");
    if (session.has_shown("DOCUMENT INDEX")) session.press(kEscape);
    for (const std::string& text : searches.texts)
        run.scans.push_back(search_for_absent(session, text));
    for (const std::string& expression : searches.expressions)
        run.scans.push_back(search_for_absent_expression(session, expression));
    if (!searches.typed.empty()) run.scans.push_back(key_during_scan(session, searches.typed));
    if (!searches.filter.empty()) run.scans.push_back(filter_lines(session, searches.filter));
    run.quit = session.press_and_time_exit(kEscape);
    return run;
}

BigDocumentRun run_korvane_on_big_document(const std::string& korvane, const std::string& file,
                                           int stdin_fd, int threads,
                                           const std::string& last_line_mark,
                                           const std::string& absent) {
    BigDocumentRun run;
    TerminalSession session(korvane, file, {"KORVANE_THREADS=" + std::to_string(threads)},
                            stdin_fd);
    // A file's End at once: its output is not quiet before every line is in.
    run.first_screen =
        stdin_fd < 0 ? session.wait_for_first_frame() : session.wait_for_first_screen();
    if (run.first_screen < 0) return run;
    for (int tries = TerminalSession::kStartupLimitMs / kEndAgainMs;
         run.all_lines < 0 && tries > 0 && session.send(kEnd); --tries) {
        run.all_lines = session.wait_for(last_line_mark, kEndAgainMs);
        if (session.has_shown("MEMORY FULL") || session.has_shown("DISK FULL")) break;
    }
    if (run.all_lines < 0) return run;
    run.own_bytes = status_bytes(session.pid(), "RssAnon");
    run.file_bytes = status_bytes(session.pid(), "RssFile");
    session.press(kHome);
    run.end = session.press_and_time(kEnd, last_line_mark);
    // F3 looks from the current line on.
    session.press(kHome);
    run.scan = search_for_absent(session, absent);
    run.quit = session.press_and_time_exit(kEscape);
    return run;
}

PipeRun run_korvane_on_slow_pipe(const std::string& korvane) {
    PipeRun run;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return run;
    const std::string line = "first line of a slow pipe\n";
    if (write(ends[1], line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
        TerminalSession session(korvane, "", {}, ends[0]);
        run.first_line = session.wait_for("first line of a slow pipe");
        if (run.first_line >= 0) run.quit = session.press_and_time_exit(kEscape);
    }
    close(ends[0]);
    close(ends[1]);
    return run;
}
