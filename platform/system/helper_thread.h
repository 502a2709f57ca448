// Helper threads (the read-ahead, the parallel scans): each starts with the
// signals that the main thread handles blocked, so that a handler never runs
// on it and every signal reaches the main thread's wait. The signals of a
// fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) stay open: a thread that
// reads a file cut short under its mapping takes its own SIGBUS.
#pragma once

#include <functional>
#include <thread>

// A thread running work with those signals blocked from its first
// instruction on; throws std::system_error as std::thread does.
std::thread start_helper_thread(std::function<void()> work);
