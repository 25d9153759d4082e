/*
 * Checks that WorkerPool runs posted works on its own threads and returns their completions to the
 * thread that delivers them. A work stays pending until it has been delivered, by the frame loop
 * for the shared pool or by Deliver for a local one. Wait returns when a work ends and Settle when
 * all have, each with a time limit, and neither runs completions. The works capture locals by
 * reference, so those must outlive them.
 */
#include "engine/jobs/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using engine::WorkerPool;

class WorkerPoolTest : public testsupport::EngineTest {};

TEST_F(WorkerPoolTest, WorksRunOnWorkersAndTheirCompletionsInTheFrameLoop) {
    WorkerPool& pool = WorkerPool::Get();
    EXPECT_EQ(&pool, &WorkerPool::Get());
    const std::thread::id main = std::this_thread::get_id();
    // Several workers add to this counter, so it is atomic; the vector is touched only by
    // completions, which share the main thread.
    std::atomic<int> offMain{0};
    std::vector<int> completed;
    for (int i = 0; i < 16; ++i) {
        // The completion copies i, since the loop has moved on by the time it runs.
        pool.Post([&] { offMain += std::this_thread::get_id() != main; },
                  [&, i] {
                      EXPECT_EQ(main, std::this_thread::get_id());
                      completed.push_back(i);
                  });
    }
    EXPECT_TRUE(completed.empty()) << "no completion runs inside Post";
    // The time limit turns a stuck pool into a failure instead of a hang.
    const auto start = std::chrono::steady_clock::now();
    while (pool.Pending() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) Frames(1);
    EXPECT_EQ(0u, pool.Pending());
    EXPECT_EQ(16, offMain.load());
    EXPECT_EQ(16u, completed.size());
}

TEST_F(WorkerPoolTest, WaitReturnsWhenAWorkEndsNotAtItsTimeOut) {
    WorkerPool pool(1);
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    pool.Wait(5.0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "nothing pending: no wait";

    // The work spins until this is set, so the test decides when it ends.
    std::atomic<bool> release{false};
    bool completed = false;
    pool.Post(
        [&] {
            while (!release) std::this_thread::yield();
        },
        [&] { completed = true; });
    start = Clock::now();
    pool.Wait(0.05);
    // Asks for less than the full 50 ms to leave room for timer differences.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40)) << "the work is still running";
    release = true;
    start = Clock::now();
    pool.Wait(5.0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(completed) << "the completion waits for the frame loop";
    // The work has ended but still counts, because its completion has not run.
    EXPECT_EQ(1u, pool.Pending());
    pool.Deliver();
    EXPECT_TRUE(completed);
    EXPECT_EQ(0u, pool.Pending());
}

// Settle waits for every work posted, not only the first to end, and leaves their completions to the frame loop.
TEST_F(WorkerPoolTest, SettleReturnsOnceEveryWorkHasEnded) {
    WorkerPool pool(2);
    std::atomic<int> ended{0};
    int completed = 0;
    for (int i = 0; i < 6; ++i)
        pool.Post(
            [&, i] {
                // Sleeps from 0 to 25 ms spread the endings out, so returning after the first one
                // would leave the count short of 6.
                std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
                ++ended;
            },
            [&] { ++completed; });
    pool.Settle(10.0);
    EXPECT_EQ(6, ended.load());
    EXPECT_EQ(0, completed);
    EXPECT_EQ(6u, pool.Pending());
    pool.Deliver();
    EXPECT_EQ(6, completed);

    // A work that does not end holds Settle only for its time-out.
    std::atomic<bool> release{false};
    pool.Post(
        [&] {
            while (!release) std::this_thread::yield();
        },
        nullptr);
    const auto start = std::chrono::steady_clock::now();
    pool.Settle(0.05);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    release = true;
    pool.Settle(10.0);
    // A work without a completion also stays pending until it is delivered.
    EXPECT_EQ(1u, pool.Pending());
}

TEST_F(WorkerPoolTest, APoolThatGoesDropsTheCompletionsStillDue) {
    bool completed = false;
    {
        WorkerPool pool(2);
        std::atomic<bool> ran{false};
        // Waiting for the work to run shows that only the completion is dropped, not the work.
        pool.Post([&] { ran = true; }, [&] { completed = true; });
        while (!ran) std::this_thread::yield();
    }
    EXPECT_FALSE(completed);
}

}  // namespace
