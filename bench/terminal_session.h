// The real program on a pseudo-terminal of the benchmark's own: keys typed
// as a terminal sends them, the bytes that the program sends back read and
// counted, and the times at which given texts first appear.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class TerminalSession {
  public:
    static constexpr int kStartupLimitMs = 120000;

    // Starts korvane on file in an 80x25 terminal, in the C.UTF-8 locale
    // and with these NAME=VALUE words added to its environment; the clock
    // starts just before the fork. Without a file, korvane reads its standard input, which is then
    // stdin_fd.
    TerminalSession(const std::string& korvane, const std::string& file,
                    const std::vector<std::string>& environment = {}, int stdin_fd = -1);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    pid_t pid() const { return child_; }
    // Seconds from the start until the first screen was drawn (the key
    // bar's last label seen), then the output quiet; negative when it did
    // not come.
    double wait_for_first_screen();
    // The same without waiting for the output to be quiet after it: a big
    // document's status line changes for as long as its lines are counted.
    double wait_for_first_frame();
    // True when the screen so far has shown text (since the start).
    bool has_shown(const std::string& text) const;
    // Seconds from the start until text came back (within limit_ms from
    // now); negative when it did not.
    double wait_for(const std::string& text, int limit_ms = kStartupLimitMs);
    // Sends the bytes of one key press, reading nothing.
    bool send(const std::string& key_bytes);
    // Sends the bytes of one key press and gives the number of bytes that
    // come back until the output has been quiet for a while.
    size_t press(const std::string& key_bytes);
    // Sends the bytes and gives the seconds until `mark` came back (the
    // output is then read until it is quiet); negative when it did not.
    double press_and_time(const std::string& key_bytes, const std::string& mark);
    // Once the output has been quiet for a moment (what came before it
    // read), sends the bytes and gives the seconds until the first byte
    // came back (what has come then is read, without waiting for more);
    // negative when none came.
    double press_and_time_reply(const std::string& key_bytes);
    // Sends the bytes and gives the seconds until the program has exited;
    // negative when it has not within a few seconds.
    double press_and_time_exit(const std::string& key_bytes);

  private:
    // Seconds from the start until text came back, within limit_ms from
    // now, the output then read until quiet for quiet_ms; negative when it
    // did not come.
    double wait_for(const std::string& text, int quiet_ms, int limit_ms);
    // Reads until `until` has come (when given) and then until no byte has
    // come for quiet_ms, or overall_ms have passed: the bytes read. When
    // the mark came, mark_at is when.
    size_t read_until(const std::string& until, int quiet_ms, int overall_ms,
                      std::chrono::steady_clock::time_point* mark_at = nullptr);

    std::chrono::steady_clock::time_point started_;
    int master_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    std::string shown_;  // every byte that came back
};
