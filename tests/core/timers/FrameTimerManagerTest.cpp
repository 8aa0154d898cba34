/*
 * Exercises FrameTimerManager by running World frames of known length and recording when callbacks
 * fire. SetTimer takes a callback, a delay, a run count and an interval, and returns an identifier
 * for RemoveTimer. Each frame makes a pass over dataList, runs what is due and moves finished or
 * removed records back to dataPool. Passes run nothing while SystemStateManager::isChangingScene
 * is set, so that static flag must be false before and after each test that relies on timers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/FrameTimerManager.h"
#include "core/SystemStateManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// A world on virtual time with quarter-second frames (exact in binary).
class FrameTimerTest : public ::testing::Test {
protected:
    static constexpr double Frame = 0.25;

    // The world member already exists when SetUp runs, so Instance() has a world to work in. The
    // flag is cleared first because a value left by another test would stop all timers.
    void SetUp() override {
        SystemStateManager::isChangingScene = false;
        timers = FrameTimerManager::Instance();
        ASSERT_NE(timers, nullptr);
    }
    void TearDown() override { SystemStateManager::isChangingScene = false; }

    // Runs frames until real time reaches `until` (inclusive).
    void runUntil(double until) {
        while (engine::Time::realtimeSinceStartup() + Frame <= until + 1e-9) world.runFrame(Frame);
    }
    double now() const { return engine::Time::realtimeSinceStartup(); }

    engine::World world;
    // Not owned here: the manager sits on a game object and dies with it.
    FrameTimerManager* timers = nullptr;
};

TEST_F(FrameTimerTest, OneShotRunsOnceInTheFirstFrameAtOrAfterItsDelayThenDisappears) {
    std::vector<double> runs;
    const int poolBefore = timers->dataPool->Count();
    timers->SetTimer([&] { runs.push_back(now()); }, 0.5f, 1, 0);
    runUntil(3.0);
    EXPECT_EQ(runs, std::vector<double>({0.5}));
    EXPECT_TRUE(timers->dataList.empty());
    // With an empty pool, SetTimer needs a new record, so returning that record raises the count
    // by one.
    EXPECT_EQ(timers->dataPool->Count(), poolBefore + 1);

    // Odd frame lengths: the run is in the first frame at or after 0.5 s.
    runs.clear();
    const double start = now();
    timers->SetTimer([&] { runs.push_back(now()); }, 0.5f, 1, 0);
    double previous = now();
    // The two-second bound ends the loop if the timer never fires, so the test fails instead of
    // hanging.
    while (runs.empty() && now() < start + 2) {
        previous = now();
        world.runFrame(1.0 / 60);
    }
    ASSERT_EQ(runs.size(), 1u);
    // The small tolerance absorbs rounding, as sixtieths of a second are not exact in binary. The
    // next check shows that the frame before was still too early.
    EXPECT_GE(runs[0], start + 0.5 - 1e-4);
    EXPECT_LT(previous, start + 0.5);
    world.runFor(1.0);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(FrameTimerTest, ThreeRunsAtZeroOneAndTwoSeconds) {
    std::vector<double> runs;
    const double start = now();
    // Due times are 0, 1 and 2. The first pass comes at 0.25, yet the second run is at 1.0 and not
    // 1.25, because the interval is added to the due time and not to the time of the run.
    timers->SetTimer([&] { runs.push_back(now() - start); }, 0, 3, 1);
    runUntil(start + 6);
    EXPECT_EQ(runs, std::vector<double>({0.25, 1.0, 2.0}));  // the first in the next pass
    EXPECT_TRUE(timers->dataList.empty());
}

TEST_F(FrameTimerTest, ZeroCountRepeatsUntilRemoved) {
    int runs = 0;
    // A count of 0 means no limit. With delay 1 and interval 1 the runs fall at 1, 2, 3, 4 and 5,
    // giving five by 5.5.
    const int32_t id = timers->SetTimer([&] { ++runs; }, 1, 0, 1);
    runUntil(5.5);
    EXPECT_EQ(runs, 5);
    timers->RemoveTimer(id);
    timers->RemoveTimer(id);  // no longer pending: ignored
    runUntil(9.0);
    EXPECT_EQ(runs, 5);
    EXPECT_TRUE(timers->dataList.empty());

    // A negative count repeats as well: due at 9, 9.5, ..., 14 (the first in the next pass).
    std::vector<double> negativeRuns;
    timers->SetTimer([&] { negativeRuns.push_back(now()); }, 0, -3, 0.5f);
    runUntil(14.0);
    EXPECT_EQ(negativeRuns,
              std::vector<double>({9.25, 9.5, 10.0, 10.5, 11.0, 11.5, 12.0, 12.5, 13.0, 13.5, 14.0}));
}

TEST_F(FrameTimerTest, CallbackRemovingItsOwnTimerStopsItWithoutADoubleRemoval) {
    int selfRuns = 0, neighbourRuns = 0;
    int32_t self = 0;
    // The callback captures self by reference, so it sees the identifier assigned here by the time
    // the first pass calls it.
    self = timers->SetTimer(
        [&] {
            // Removes the timer in its second run, at 1.0, with three of its five runs left.
            if (++selfRuns == 2) timers->RemoveTimer(self);
        },
        0, 5, 1);
    const int32_t before = timers->SetTimer([&] { ++neighbourRuns; }, 0, 0, 1);
    // Taken after both timers hold their records, so exactly one return is expected. A record
    // given back by both the removal and the pass would add two.
    const int poolBefore = timers->dataPool->Count();
    runUntil(6.0);
    EXPECT_EQ(selfRuns, 2);
    EXPECT_EQ(neighbourRuns, 7);  // 0.25, 1, 2, ..., 6: the record after it kept its place
    ASSERT_EQ(timers->dataList.size(), 1u);
    EXPECT_EQ(timers->dataList[0]->index, before);
    EXPECT_EQ(timers->dataPool->Count(), poolBefore + 1);
    // A record pooled twice would be handed out twice, and two timers would then share it.
    EXPECT_NE(timers->dataPool->GetNew(), timers->dataPool->GetNew());
}

TEST_F(FrameTimerTest, RemovingZeroOrMinusOneTouchesNoTimer) {
    std::vector<int> runs(3, 0);
    const int32_t a = timers->SetTimer([&] { ++runs[0]; }, 0, 0, 1);
    timers->SetTimer([&] { ++runs[1]; }, 0, 0, 1);
    timers->SetTimer([&] { ++runs[2]; }, 0, 0, 1);
    timers->RemoveTimer(a);
    // Zero marks a removed record, so looking it up must not count as finding a pending timer.
    timers->RemoveTimer(0);  // the removed record now carries 0
    timers->RemoveTimer(-1);
    timers->RemoveTimer(987654);
    runUntil(2.0);
    // The two remaining timers run at 0.25, 1 and 2.
    EXPECT_EQ(runs, std::vector<int>({0, 3, 3}));
    EXPECT_EQ(timers->dataList.size(), 2u);
}

TEST_F(FrameTimerTest, NoRunDuringASceneChangeThenOneRunWithTheNextTimeOneIntervalOn) {
    std::vector<double> runs;
    timers->SetTimer([&] { runs.push_back(now()); }, 1, 0, 1);
    runUntil(1.0);
    ASSERT_EQ(runs, std::vector<double>({1.0}));

    SystemStateManager::isChangingScene = true;
    // Set and removed while passes are suspended, so its record stays in the list beside the
    // repeating one.
    const int32_t removed = timers->SetTimer([] {}, 0, 0, 1);
    timers->RemoveTimer(removed);
    runUntil(4.5);  // due at 2, 3 and 4
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(timers->dataList.size(), 2u);  // removal waits for a pass

    SystemStateManager::isChangingScene = false;
    world.runFrame(Frame);
    ASSERT_EQ(runs, std::vector<double>({1.0, 4.75}));
    ASSERT_EQ(timers->dataList.size(), 1u);
    // The next time was 2 and moved on by one interval to 3, not to a point after 4.75. The timer
    // is therefore still overdue, and missed runs are made up one per pass.
    EXPECT_FLOAT_EQ(timers->dataList[0]->nextTriggerTime, 3.0f);
}

TEST_F(FrameTimerTest, TimersSetDuringAPassWaitForTheNextFrame) {
    std::vector<double> inner;
    // The inner timer is due at once, at 0.25, but must not join the pass that is running; it
    // fires at 0.5.
    timers->SetTimer([&] { timers->SetTimer([&] { inner.push_back(now()); }, 0, 1, 0); }, 0, 1, 0);
    world.runFrame(Frame);
    EXPECT_TRUE(inner.empty());
    world.runFrame(Frame);
    EXPECT_EQ(inner, std::vector<double>({0.5}));
}

TEST_F(FrameTimerTest, ThrowingCallbackEndsThePassAndCountsAsItsRun) {
    engine::LogCapture log;
    int throws = 0, after = 0;
    timers->SetTimer(
        [&] {
            ++throws;
            throw std::runtime_error("timer failed");
        },
        0, 1, 0);
    timers->SetTimer([&] { ++after; }, 0, 1, 0);
    // The exception is logged and does not leave runFrame. The second timer loses this pass but
    // stays pending and runs in the next frame.
    world.runFrame(Frame);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(after, 0);  // the pass ended
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "timer failed"));
    world.runFrame(Frame);
    world.runFrame(Frame);
    // The single run was used up although the callback threw; otherwise it would throw again in
    // every frame.
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(timers->dataList.empty());
}

TEST(FrameTimerScene, PendingTimersGoWithTheirScene) {
    engine::World world;
    auto scenes = std::make_shared<engine::CodeSceneSource>();
    scenes->add("A", [] { engine::GameObject::create("InA"); });
    scenes->add("B", [] { engine::GameObject::create("InB"); });
    world.setSceneSource(scenes);
    world.loadScene("A");
    world.runFrame();
    int runs = 0;
    FrameTimerManager* first = FrameTimerManager::Instance();
    // The Ref turns false once the manager is destroyed, which the raw pointer cannot show. Don't
    // use first after the scene change.
    engine::Ref<FrameTimerManager> firstRef(first);
    first->SetTimer([&] { ++runs; }, 0.5f, 1, 0);
    world.loadScene("B");
    // Well past the 0.5 s delay, so a surviving timer would have fired.
    world.runFor(2.0);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(firstRef);
    FrameTimerManager* second = FrameTimerManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->dataList.empty());
}

TEST(FrameTimerIdentifiers, StartAboveZeroAndNeverRepeatZeroOrMinusOne) {
    engine::World world;
    FrameTimerManager* timers = FrameTimerManager::Instance();
    const int32_t a = timers->SetTimer([] {}, 1, 1, 0);
    const int32_t b = timers->SetTimer([] {}, 1, 1, 0);
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
    const int32_t saved = FrameTimerManager::TimerIndex;
    // TimerIndex holds the next identifier to give out. After INT32_MAX it restarts at 1, which
    // skips the negative values and 0.
    FrameTimerManager::TimerIndex = INT32_MAX;
    EXPECT_EQ(timers->SetTimer([] {}, 1, 1, 0), INT32_MAX);
    EXPECT_EQ(timers->SetTimer([] {}, 1, 1, 0), 1);
    // The counter is static, so it is put back for later tests.
    FrameTimerManager::TimerIndex = saved;
}

}  // namespace

namespace {

TEST(FrameTimerDestroy, ACallbackDestroyingItsManagerAtOnceEndsThePassSafely) {
    engine::World world;
    FrameTimerManager* timers = FrameTimerManager::Instance();
    engine::Ref<FrameTimerManager> ref(timers);
    int later = 0;
    std::string captured = "kept alive while running";
    std::string seen;
    timers->SetTimer(
        [&, captured] {
            // Destroys the manager in the middle of its own pass. The pass must keep the running
            // callable alive and must not touch the list afterwards.
            engine::destroyImmediate(ref->gameObject());
            seen = captured;  // the running callback's captures are still there
        },
        0, 1, 0);
    timers->SetTimer([&] { ++later; }, 0, 1, 0);
    world.runFrame(0.25);
    EXPECT_EQ(seen, captured);
    EXPECT_FALSE(ref);
    EXPECT_EQ(later, 0);
    world.runFrame(0.25);
    EXPECT_EQ(later, 0);  // its timers went with it
}

}  // namespace
