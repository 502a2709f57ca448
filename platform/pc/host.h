// What lies outside the emulated PC: the keyboard, the glass that shows
// video memory, child programs, the console log and process exit.
//
// Two hosts implement it: the terminal host (the real program) and the
// scripted host (tests). The BIOS and DOS operations of platform.h call the
// installed host; nothing else does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/platform.h"

// How the screen behaves around a child program.
enum class ChildScreen {
    // F10: the viewer is back on its screen as soon as the child ends.
    resume_at_once,
    // ALT-G: the child's output stays visible until the next key is read.
    keep_until_key,
};

class Host {
  public:
    virtual ~Host() = default;

    // Shows video memory and the cursor, then waits for one keystroke. Host
    // events that come meanwhile stay pending (host_events.h).
    virtual BiosKey read_key() = 0;
    // The same, but a pending host event is returned at once (without
    // showing anything), and one that comes while the host waits ends the
    // wait: the first pending event, taken with host_event_take, or a key.
    virtual BiosInput read_input() = 0;
    // An event was posted, maybe from another thread: a wait of read_input
    // must look at the pending events again.
    virtual void wake() {}
    // The key that has come and waits to be read, without waiting for one;
    // the next read returns it.
    virtual std::optional<BiosKey> key_waiting() { return std::nullopt; }
    // Shows video memory and the cursor now (before a child program runs).
    virtual void present() = 0;
    // The next showing draws every cell, whatever the glass shows meanwhile
    // (what another program wrote to the terminal included).
    virtual void redraw_all() {}
    // Stops the program as a job, the glass given back, until it is
    // continued; the next showing then draws every cell. Returns at once
    // where nothing can stop it.
    virtual void suspend() {}
    // Runs argv[0] (found along PATH) with the terminal, waits for it, and
    // gives its exit status, or -1 when it could not be started.
    virtual int run_child(const std::vector<std::string>& argv, ChildScreen screen) = 0;
    // A byte that went to the DOS console (the terminal host keeps them and
    // writes them to standard error once the terminal is restored).
    virtual void console_written(uint8_t ch) = 0;
    // A byte that went to the printer stream, and the end of a print job.
    virtual void printer_written(uint8_t byte) { (void)byte; }
    // Ends the process (after the exit routines have run).
    [[noreturn]] virtual void exit_process(int code) = 0;
};

// The host that platform operations use. Set once at start (or per test).
void install_host(Host* host);
Host& host();
bool host_installed();
