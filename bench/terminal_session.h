// The real program on a pseudo-terminal of the benchmark's own: keys typed
// as a terminal sends them, and the bytes that the program sends back
// counted.
#pragma once

#include <sys/types.h>

#include <string>

class TerminalSession {
  public:
    // Starts korvane on file in an 80x25 terminal and waits for its first
    // screen (the key bar shown, then the output quiet). ok() tells whether
    // it came.
    TerminalSession(const std::string& korvane, const std::string& file);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool ok() const { return ready_; }
    // Sends the bytes of one key press and gives the number of bytes that
    // come back until the output has been quiet for a while.
    size_t press(const std::string& key_bytes);
    // Sends the bytes and gives the seconds until the program has exited;
    // negative when it has not within a few seconds.
    double press_and_time_exit(const std::string& key_bytes);

  private:
    // Bytes read until none come for quiet_ms (or overall_ms pass); stops
    // early once `until` has been seen, when it is given.
    size_t read_until_quiet(int quiet_ms, int overall_ms, const std::string& until = "");

    int master_ = -1;
    pid_t child_ = -1;
    bool ready_ = false;
    bool exited_ = false;
};
