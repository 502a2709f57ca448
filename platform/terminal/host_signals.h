// The signals of the terminal host, turned into requests that its key wait
// reads, and the last-ditch terminal reset of the fatal ones.
//
// The handlers of SIGTERM, SIGHUP, SIGINT, SIGQUIT (end the program),
// SIGTSTP (stop), SIGCONT (take the terminal again) and SIGWINCH (resize)
// only note the request and write a byte to a pipe, which wakes the key
// wait's poll. An ending signal that comes while the program is not in its
// key wait (nor running a child) cannot wait for it: the program may be
// blocked for good on a pipe or a device that it loads. Its handler then
// restores the terminal and ends the process with 128 + the signal. SIGSEGV, SIGABRT, SIGBUS and
// SIGFPE write a prepared reset string to the terminal and put its modes back, both
// async-signal-safe, then die of the signal as they would have. SIGPIPE is ignored.
#pragma once

#include <termios.h>

#include <string_view>

enum class HostRequest { stop, resume, resize };

namespace host_signals {

// Installs the handlers and the wake-up pipe. tty_fd and modes are what the
// fatal handlers restore.
void install(int tty_fd, const termios& modes);
// The bytes that put the terminal back (leave the alternate screen, show
// the cursor, plain attributes); written by a fatal handler while the
// host holds the terminal.
void set_reset_sequence(std::string_view bytes);
void set_terminal_held(bool held);
// Set while the key wait (or a child program) will act on an ending signal.
void set_ending_deferred(bool deferred);

// The read end of the wake-up pipe, for poll; drain it once woken.
int wake_fd();
void drain_wake_fd();
// Wakes the poll as a signal does; safe from any thread.
void wake();

// The first ending signal received (and not yet acted on), or 0.
int ending_signal();
// Whether the request came, clearing it.
bool take(HostRequest request);

// Stops the process as SIGTSTP's default action would; returns once it is
// continued.
void stop_process();

// In a child after fork: every signal back to its default action and
// nothing blocked, as a program that the user starts expects.
void reset_for_child();

}  // namespace host_signals
