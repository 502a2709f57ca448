// Work split among threads: work(0) to work(count - 1), each on a thread
// of its own (the caller's thread takes part 0), all finished on return.
// The parts share nothing but what the caller gives them; a thread that
// the system refuses leaves its part to the caller's thread. What a part
// throws (std::bad_alloc) is thrown again on the caller's thread once every
// part has finished.
#pragma once

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system/helper_thread.h"

template <typename Work>
void run_in_parallel(int count, const Work& work) {
    std::exception_ptr thrown;
    std::mutex thrown_lock;
    auto run_part = [&](int part) {
        try {
            work(part);
        } catch (...) {
            std::lock_guard<std::mutex> held(thrown_lock);
            if (!thrown) thrown = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(count > 1 ? count - 1 : 0));
    std::vector<int> refused;
    for (int part = 1; part < count; ++part) {
        try {
            helpers.push_back(start_helper_thread([&run_part, part] { run_part(part); }));
        } catch (const std::system_error&) {
            refused.push_back(part);
        }
    }
    run_part(0);
    for (int part : refused)
        run_part(part);
    for (std::thread& helper : helpers)
        helper.join();
    if (thrown) std::rethrow_exception(thrown);
}

// The processors the program may use: KORVANE_THREADS when it is a number
// from 1 up, else every processor of the machine.
int processors_to_use();
