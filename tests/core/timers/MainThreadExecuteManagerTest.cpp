/*
 * Tests handing work from other threads to the main thread. ExecuteInMainThread runs an action at
 * once when called on the main thread; from another thread it puts the action in a static queue,
 * which World::runFrame drains in order. Since the actions run on one thread, the tests' counters
 * and vectors need no locks. The queue outlives each test and must be emptied around it.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "core/MainThreadExecuteManager.h"
#include "engine/core/World.h"

namespace {

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadExecuteManager::queue.Clear();
        // Called on the thread that runs the tests, which they expect to count as the main one.
        MainThreadExecuteManager::Init();
    }
    // Queued actions hold references to a test's locals, so none may survive into the next test.
    void TearDown() override { MainThreadExecuteManager::queue.Clear(); }
    engine::World world;
};

TEST_F(MainThreadTest, OnTheMainThreadAnActionRunsAtOnce) {
    EXPECT_TRUE(MainThreadExecuteManager::IsInMainThread());
    int runs = 0;
    MainThreadExecuteManager::ExecuteInMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThreadExecuteManager::queue.Count(), 0u);
}

TEST_F(MainThreadTest, ActionsFromEightThreadsAtOnceAllRunOnTheMainThreadInOneFrame) {
    constexpr int Threads = 8, PerThread = 2000;
    std::vector<std::vector<int>> seen(Threads);  // touched by the main thread only
    int offMain = 0;
    // One byte per thread: std::vector<bool> packs bits, and concurrent writes to neighbouring bits race.
    std::vector<char> producerOnMain(Threads, 1);
    // Holds the threads back until all eight have started, so that they really queue at the same
    // time.
    std::latch go(Threads);
    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t) {
        producers.emplace_back([&, t] {
            producerOnMain[t] = MainThreadExecuteManager::IsInMainThread();
            go.arrive_and_wait();
            for (int i = 0; i < PerThread; ++i)
                MainThreadExecuteManager::ExecuteInMainThread([&, t, i] {
                    if (!MainThreadExecuteManager::IsInMainThread()) ++offMain;
                    seen[t].push_back(i);
                });
        });
    }
    // Joining makes the producers' writes visible here. No frame has run yet, so the queue must
    // hold all 8 * 2000 = 16000 actions.
    for (auto& p : producers) p.join();
    for (int t = 0; t < Threads; ++t) EXPECT_FALSE(producerOnMain[t]);
    for (auto& s : seen) EXPECT_TRUE(s.empty());  // nothing runs on the producers
    EXPECT_EQ(MainThreadExecuteManager::queue.Count(), size_t(Threads * PerThread));

    world.runFrame();
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(MainThreadExecuteManager::queue.Count(), 0u);
    // Order is checked per producer, as the interleaving between threads is not fixed.
    for (int t = 0; t < Threads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(PerThread));
        for (int i = 0; i < PerThread; ++i) ASSERT_EQ(seen[t][i], i);  // each producer's order kept
    }
}

TEST_F(MainThreadTest, ProducersRacingTheDrainLoseNothing) {
    constexpr int Threads = 8, PerThread = 3000;
    std::atomic<bool> done{false};
    // A plain int is enough because only the draining thread increments it.
    int runs = 0;
    // One more than the producers: the main thread waits too, so its frames start together with
    // the queueing.
    std::latch go(Threads + 1);
    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t)
        producers.emplace_back([&] {
            go.arrive_and_wait();
            for (int i = 0; i < PerThread; ++i) MainThreadExecuteManager::ExecuteInMainThread([&] { ++runs; });
        });
    go.arrive_and_wait();
    // Joining is left to a helper thread because the main thread must keep running frames while
    // the producers work.
    std::thread joiner([&] {
        for (auto& p : producers) p.join();
        done = true;
    });
    while (!done) world.runFrame();
    joiner.join();
    // Actions may have arrived after the last drain in the loop but before done was seen, so one
    // more frame collects them.
    world.runFrame();
    EXPECT_EQ(runs, Threads * PerThread);
}

TEST_F(MainThreadTest, ActionsQueuedWhileDrainingRunInTheSameFrame) {
    std::vector<int> order;
    // A second thread is needed because the main thread would run the actions at once instead of
    // queueing them.
    std::thread([&] {
        MainThreadExecuteManager::ExecuteInMainThread([&] {
            order.push_back(1);
            // Queued directly, as another thread would while the drain runs.
            MainThreadExecuteManager::queue.Enqueue([&] { order.push_back(3); });
        });
        MainThreadExecuteManager::ExecuteInMainThread([&] { order.push_back(2); });
    }).join();
    world.runFrame();
    // Action 3 lands behind 2 and still runs in this frame, so the drain goes on until the queue
    // is empty and does not stop at its starting size.
    EXPECT_EQ(order, std::vector<int>({1, 2, 3}));
}

TEST_F(MainThreadTest, AThrowingActionEndsTheDrainAndTheRestRunNextFrame) {
    int later = 0;
    std::thread([&] {
        MainThreadExecuteManager::ExecuteInMainThread([] { throw std::runtime_error("queued action failed"); });
        MainThreadExecuteManager::ExecuteInMainThread([&] { ++later; });
    }).join();
    world.runFrame();
    EXPECT_EQ(later, 0);
    // The throwing action has already left the queue, so this frame goes straight on to the one
    // behind it.
    world.runFrame();
    EXPECT_EQ(later, 1);
}

}  // namespace
