// Background work runs on its threads until it is stopped, and whatever
// still runs is stopped and joined when the PC is reset, as at exit: no
// thread runs on past either.
#include "platform/system/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>

#include "platform/pc/pc.h"

namespace {

// Work that runs until it is told to stop, counting its threads in and out.
struct EndlessWork {
    std::mutex lock;
    std::condition_variable changed;
    bool stopping = false;
    std::atomic<int> running{0};
    std::atomic<int> ended{0};

    void run() {
        ++running;
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [this] { return stopping; });
        --running;
        ++ended;
    }
    void stop() {
        std::lock_guard<std::mutex> held(lock);
        stopping = true;
        changed.notify_all();
    }
};

BackgroundWork* start_endless(EndlessWork& work, int threads) {
    return start_background_work(
        threads, [&work] { work.run(); }, [&work] { work.stop(); });
}

}  // namespace

TEST(BackgroundWork, RunsOnItsThreadsUntilStoppedThenJoinsThem) {
    EndlessWork work;
    BackgroundWork* started = start_endless(work, 3);
    ASSERT_NE(started, nullptr);
    stop_background_work(started);
    EXPECT_EQ(work.ended, 3) << "every thread ended before the stop returned";
    EXPECT_EQ(work.running, 0);
}

TEST(BackgroundWork, AResetOfThePcStopsWhatStillRuns) {
    EndlessWork work;
    BackgroundWork* started = start_endless(work, 2);
    ASSERT_NE(started, nullptr);
    pc_reset(PcConfig{});
    EXPECT_EQ(work.ended, 2);
    stop_background_work(started);  // its owner still releases it
    EXPECT_EQ(work.ended, 2);
}

TEST(BackgroundWork, WhatAThreadThrowsStopsTheWorkAndComesBackAtItsStop) {
    EndlessWork endless;
    std::atomic<bool> thrown{false};
    BackgroundWork* started = start_background_work(
        2,
        [&] {
            if (!thrown.exchange(true)) throw std::bad_alloc();
            endless.run();
        },
        [&] { endless.stop(); });
    ASSERT_NE(started, nullptr);
    {
        std::unique_lock<std::mutex> held(endless.lock);
        endless.changed.wait(held, [&] { return endless.stopping; });
    }
    const std::exception_ptr failure = stop_background_work(started);
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), std::bad_alloc);
}
