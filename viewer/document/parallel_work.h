// Work split among threads: work(0) to work(count - 1), each on a thread
// of its own (the caller's thread takes part 0), all finished on return.
// The parts share nothing but what the caller gives them; a thread that
// the system refuses leaves its part to the caller's thread.
#pragma once

#include <system_error>
#include <thread>
#include <vector>

template <typename Work>
void run_in_parallel(int count, const Work& work) {
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(count > 1 ? count - 1 : 0));
    std::vector<int> refused;
    for (int part = 1; part < count; ++part) {
        try {
            helpers.emplace_back([&work, part] { work(part); });
        } catch (const std::system_error&) {
            refused.push_back(part);
        }
    }
    work(0);
    for (int part : refused)
        work(part);
    for (std::thread& helper : helpers)
        helper.join();
}

// The processors the program may use: KORVANE_THREADS when it is a number
// from 1 up, else every processor of the machine.
int processors_to_use();
