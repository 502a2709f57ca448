#include "platform/system/background_work.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system/helper_thread.h"

struct BackgroundWork {
    std::function<void()> stop;
    std::vector<std::thread> threads;
};

namespace {

std::vector<BackgroundWork*> running;

void halt(BackgroundWork& work) {
    if (work.threads.empty()) return;
    work.stop();
    for (std::thread& thread : work.threads)
        thread.join();
    work.threads.clear();
}

}  // namespace

BackgroundWork* start_background_work(int threads, std::function<void()> work,
                                      std::function<void()> stop) {
    auto* started = new BackgroundWork{std::move(stop), {}};
    for (int k = 0; k < threads; ++k) {
        try {
            started->threads.push_back(start_helper_thread(work));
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

void stop_background_work(BackgroundWork* work) {
    if (!work) return;
    halt(*work);
    std::erase(running, work);
    delete work;
}

void background_work_stop_all() {
    for (BackgroundWork* work : running)
        halt(*work);
}
