/*
 * Runs one function on several helper threads at once and keeps the first exception that escapes
 * it. The helpers hold a plain pointer to the shared record, so it is deleted only once they are
 * joined. Stopping everything joins them but leaves the record listed until its owner passes it to
 * stop_background_work.
 */
#include "platform/system/background_work.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system/helper_thread.h"

struct BackgroundWork {
    std::function<void()> work;
    std::function<void()> stop;
    std::vector<std::thread> threads;
    std::mutex thrown_lock;
    std::exception_ptr thrown;
};

namespace {

std::vector<BackgroundWork*> running;

void run_on_helper(BackgroundWork& work) {
    try {
        work.work();
    } catch (...) {
        {
            std::lock_guard<std::mutex> held(work.thrown_lock);
            if (!work.thrown) work.thrown = std::current_exception();
        }
        // Called on the helper, outside the lock. Several helpers and halt may each call stop, so
        // it must bear repeated and simultaneous calls.
        work.stop();
    }
}

void halt(BackgroundWork& work) {
    // Already halted, as when the owner releases it after a stop of everything.
    if (work.threads.empty()) return;
    work.stop();
    for (std::thread& thread : work.threads)
        thread.join();
    work.threads.clear();
}

}  // namespace

BackgroundWork* start_background_work(int threads, std::function<void()> work,
                                      std::function<void()> stop) {
    auto* started = new BackgroundWork{std::move(work), std::move(stop), {}, {}, {}};
    for (int k = 0; k < threads; ++k) {
        try {
            started->threads.push_back(start_helper_thread([started] { run_on_helper(*started); }));
        } catch (const std::system_error&) {
            break;
        }
    }
    if (started->threads.empty()) {
        delete started;
        return nullptr;
    }
    running.push_back(started);
    return started;
}

std::exception_ptr stop_background_work(BackgroundWork* work) {
    if (!work) return nullptr;
    halt(*work);
    std::erase(running, work);
    // Read without the lock, since the threads are joined by now.
    std::exception_ptr thrown = work->thrown;
    delete work;
    return thrown;
}

void background_work_stop_all() {
    for (BackgroundWork* work : running)
        halt(*work);
}
