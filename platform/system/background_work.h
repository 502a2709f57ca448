// Work that goes on beside the program on helper threads (helper_thread.h),
// such as the count of a big document's lines: each piece of work runs on
// its threads until it returns, and is told to end by its stop, which must
// make it return soon. What one of its threads throws (std::bad_alloc)
// stops the work and is kept for the program's thread. Whatever still runs
// is stopped and its threads joined at exit and at a reset of the PC, so
// that none runs on past them. Only the program's thread starts and stops
// work.
#pragma once

#include <exception>
#include <functional>

struct BackgroundWork;

// `work` on up to `threads` threads; null when the system would start none.
BackgroundWork* start_background_work(int threads, std::function<void()> work,
                                      std::function<void()> stop);
// Stops the work (its stop, then its threads joined) and releases it;
// what one of its threads threw, or null.
std::exception_ptr stop_background_work(BackgroundWork* work);
// Stops every work still running and joins its threads (their owners still
// release them).
void background_work_stop_all();
