// When single tweens start, how delay, loops and yoyo run, and which delta they use.
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using tweentest::frames;
using tweentest::Value;

namespace {

TEST(TweenTiming, StartsInTheNextPassAndAppliesThatFramesDelta) {
    TweenManager m;
    Value x;
    Tween t = x.linearTo(m, 1, 1);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(x.writes, 0);  // nothing happens at creation
    // The first pass both reads the start value and advances by its whole delta, so no frame is
    // lost to starting.
    m.update(0.25f, 0.25f);
    EXPECT_NEAR(x.v, 0.25f, 1e-6);
}

TEST(TweenTiming, StartValueIsReadAtTheFirstUpdateNotAtCreation) {
    TweenManager m;
    Value x;
    x.linearTo(m, 5, 1);
    x.v = 3;  // changed between creation and the first pass
    // A quarter of the way from 3 to 5 is 3.5; a start value of 0 taken at creation would give
    // 1.25.
    m.update(0.25f, 0.25f);
    EXPECT_NEAR(x.v, 3.5f, 1e-5);
}

TEST(TweenTiming, DefaultEaseIsOutQuad) {
    TweenManager m;
    Value x;
    m.toFloat(x.getter(), x.setter(), 1, 1);
    // Halfway, out-quad gives 1 - 0.5 * 0.5 = 0.75 where a linear tween would be at 0.5.
    frames(m, 2, 0.25f);
    EXPECT_NEAR(x.v, 0.75f, 1e-6);
}

TEST(TweenTiming, DelayWaitsWithoutTouchingTheTargetAndLeftoverTimePlaysAtOnce) {
    TweenManager m;
    Value x;
    x.linearTo(m, 1, 1).setDelay(0.5f);
    frames(m, 2, 0.2f);
    EXPECT_EQ(x.writes, 0);
    x.v = 0.5f;  // the start value is read only when the delay is over
    // The third frame ends the delay with 0.1 s to spare, and that rest is played at once: a tenth
    // of the way from 0.5 to 1 is 0.55.
    m.update(0.2f, 0.2f);  // 0.6 s: 0.1 s into the tween
    EXPECT_NEAR(x.v, 0.5f + 0.5f * 0.1f, 1e-5);
}

TEST(TweenTiming, DelayRunsOnceBeforeTheFirstLoopOnly) {
    TweenManager m;
    Value x;
    int steps = 0, completes = 0;
    // The first loop runs from 0.5 to 1.5 s and the second from 1.5 to 2.5. At frame 6, on the
    // border, x already shows the start of the second loop, and frame 7 is at 0.25, which a
    // repeated delay would prevent.
    x.linearTo(m, 1, 1).setDelay(0.5f).setLoops(2).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    const struct { int frame; float value; } rows[] = {
        {2, 0.0f}, {3, 0.25f}, {5, 0.75f}, {6, 0.0f}, {7, 0.25f}, {9, 0.75f},
    };
    int done = 0;
    for (const auto& r : rows) {
        frames(m, r.frame - done, 0.25f);
        done = r.frame;
        EXPECT_NEAR(x.v, r.value, 1e-5) << "frame " << r.frame;
    }
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completes, 0);
    frames(m, 1, 0.25f);  // 2.5 s = delay + two loops
    EXPECT_NEAR(x.v, 1.0f, 1e-6);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST(TweenTiming, YoyoPlaysTheCurveBackwardsAtTheMirroredTime) {
    TweenManager m;
    Value x;
    int steps = 0, completes = 0;
    m.toFloat(x.getter(), x.setter(), 1, 1)
        .setEase(Ease::InQuad)
        .setLoops(2, LoopType::Yoyo)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completes; });
    frames(m, 1, 0.25f);
    EXPECT_NEAR(x.v, 0.0625f, 1e-6);  // in-quad(0.25)
    frames(m, 4, 0.25f);              // 1.25 s: second loop, 0.25 s in
    EXPECT_NEAR(x.v, 0.5625f, 1e-6);  // in-quad(0.75), not 1 - in-quad(0.25)
    EXPECT_EQ(steps, 1);
    // The last loop counts as a step too, so the step and completion callbacks both fire at 2 s,
    // with x back at its start.
    frames(m, 3, 0.25f);
    EXPECT_NEAR(x.v, 0.0f, 1e-6);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST(TweenTiming, RestartJumpsBackToTheStartValueEachLoop) {
    TweenManager m;
    Value x;
    x.v = 2;
    // Reading the start value again for the second loop would make it run from 4 to 4, and x would
    // not move.
    x.linearTo(m, 4, 1).setLoops(3);
    frames(m, 5, 0.25f);  // 1.25 s
    EXPECT_NEAR(x.v, 2.5f, 1e-5);
    frames(m, 4, 0.25f);  // 2.25 s: the start value is the one read first, not 4
    EXPECT_NEAR(x.v, 2.5f, 1e-5);
}

TEST(TweenTiming, ZeroLoopsMeansOnce) {
    TweenManager m;
    Value x;
    Tween t = x.linearTo(m, 1, 1).setLoops(0);
    frames(m, 3, 0.25f);
    EXPECT_TRUE(t.isActive());
    frames(m, 1, 0.25f);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(x.v, 1.0f);
}

TEST(TweenTiming, ZeroDurationJumpsToTheEndOnTheFirstUpdateEvenWithTimeStopped) {
    TweenManager m;
    Value x;
    int completes = 0;
    Tween t = m.toFloat(x.getter(), x.setter(), 7, 0).onComplete([&] { ++completes; });
    EXPECT_EQ(x.writes, 0);
    // Both deltas are 0, yet the tween still ends: with no duration there is nothing to wait for,
    // but it does need an update to be processed.
    m.update(0, 0);
    EXPECT_EQ(x.v, 7);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());
}

TEST(TweenTiming, InfiniteLoopsNeverComplete) {
    TweenManager m;
    Value x;
    int steps = 0, completes = 0;
    Tween t = x.linearTo(m, 1, 0.5f).setLoops(-1).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    // 100 frames of 0.25 s are 25 s, or 50 loops of 0.5 s. The time falls right on a border, where
    // x shows the start of the next loop rather than the end of the last.
    frames(m, 100, 0.25f);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(x.v, 0.0f, 1e-5);  // 25 s: the start of a loop
}

TEST(TweenTiming, UnscaledTweensUseTheRealDeltaAndOthersTheGameDelta) {
    TweenManager m;
    Value game, real;
    game.linearTo(m, 1, 1);
    real.linearTo(m, 1, 1).setUpdate(true);
    // The first argument is the game delta and the second the real one. With the game stopped, the
    // tween set to real time moves on alone.
    m.update(0, 0.25f);  // time scale 0
    m.update(0, 0.25f);
    EXPECT_NEAR(game.v, 0.0f, 1e-6);
    EXPECT_NEAR(real.v, 0.5f, 1e-6);
    // Game time now runs twice as fast: game gains 0.5 and real gains 0.25.
    m.update(0.5f, 0.25f);  // time scale 2
    EXPECT_NEAR(game.v, 0.5f, 1e-6);
    EXPECT_NEAR(real.v, 0.75f, 1e-6);
}

TEST(TweenTiming, TweensCreatedDuringThePassFirstAdvanceInTheNextPass) {
    TweenManager m;
    Value a, b;
    Tween second;
    // The completion runs in the middle of the pass and adds a tween to the manager. That tween
    // must not use up the delta of the pass that created it, so b stays unwritten until the next
    // update.
    a.linearTo(m, 1, 0.25f).onComplete([&] { second = b.linearTo(m, 1, 1); });
    m.update(0.25f, 0.25f);
    EXPECT_TRUE(second.isActive());
    EXPECT_EQ(b.writes, 0);
    m.update(0.25f, 0.25f);
    EXPECT_NEAR(b.v, 0.25f, 1e-6);
}

TEST(TweenTiming, PausedTweensKeepTheirPlaceAndDelay) {
    TweenManager m;
    Value x;
    Tween t = x.linearTo(m, 1, 1).setDelay(0.25f);
    t.pause();
    // One second passes while paused, enough to use up the delay and most of the tween. None of it
    // counts: after play, the first frame covers the delay and the second brings x to 0.25.
    frames(m, 4, 0.25f);
    EXPECT_EQ(x.writes, 0);
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    t.play();
    frames(m, 2, 0.25f);
    EXPECT_NEAR(x.v, 0.25f, 1e-6);
}

TEST(TweenTiming, SettingsAfterTheFirstUpdateAreIgnored) {
    TweenManager m;
    Value x;
    Tween t = x.linearTo(m, 1, 1);
    m.update(0.25f, 0.25f);
    LogCapture log;
    // Neither call takes effect: the three frames below complete the original single loop of 1 s,
    // with no delay added.
    t.setLoops(3).setDelay(5);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "already started"));
    frames(m, 3, 0.25f);
    EXPECT_FALSE(t.isActive());
    EXPECT_NEAR(x.v, 1.0f, 1e-6);
}

TEST(TweenTiming, VectorAndColourTweensMoveEveryComponent) {
    TweenManager m;
    Vector2 v2{0, 10};
    Vector3 v3{1, 1, 1};
    Color c{1, 0, 0, 1};
    m.to<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, 2}, 1).setEase(Ease::Linear);
    m.to<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, -1}, 1).setEase(Ease::Linear);
    m.to<Color>([&] { return c; }, [&](Color x) { c = x; }, Color{0, 1, 0, 0}, 1).setEase(Ease::Linear);
    // Halfway, each component is the mean of its start and end, so v2.y is (10 + 2) / 2 = 6 and
    // v3.z is (1 - 1) / 2 = 0, whether the value rises or falls.
    frames(m, 2, 0.25f);
    EXPECT_NEAR(v2.x, 2, 1e-6);
    EXPECT_NEAR(v2.y, 6, 1e-6);
    EXPECT_NEAR(v3.x, 2, 1e-6);
    EXPECT_NEAR(v3.y, 3, 1e-6);
    EXPECT_NEAR(v3.z, 0, 1e-6);
    EXPECT_NEAR(c.r, 0.5f, 1e-6);
    EXPECT_NEAR(c.g, 0.5f, 1e-6);
    EXPECT_NEAR(c.a, 0.5f, 1e-6);
}

TEST(TweenTiming, AlphaTweenKeepsTheCurrentRedGreenBlue) {
    TweenManager m;
    Color c{0.2f, 0.4f, 0.6f, 0};
    // Every step reads the current colour and replaces just its alpha. Writing back a colour
    // remembered from the start would undo the change to red below.
    m.toAlpha([&] { return c; }, [&](Color x) { c = x; }, 1, 1).setEase(Ease::Linear);
    m.update(0.25f, 0.25f);
    c.r = 0.9f;  // someone else changes the colour meanwhile
    m.update(0.25f, 0.25f);
    EXPECT_NEAR(c.a, 0.5f, 1e-6);
    EXPECT_NEAR(c.r, 0.9f, 1e-6);
    EXPECT_NEAR(c.g, 0.4f, 1e-6);
}

TEST(TweenTiming, FillClampLimitsTheEndValueToTheUnitRange) {
    TweenManager m;
    Value over, under, free;
    // The limit applies to the end value, so 1.7 becomes 1 and -0.3 becomes 0. Without
    // EndClamp::Unit the value goes on to 1.7.
    m.toFloat(over.getter(), over.setter(), 1.7f, 0.5f, {}, EndClamp::Unit);
    m.toFloat(under.getter(), under.setter(), -0.3f, 0.5f, {}, EndClamp::Unit);
    m.toFloat(free.getter(), free.setter(), 1.7f, 0.5f);
    frames(m, 2, 0.25f);
    EXPECT_EQ(over.v, 1.0f);
    EXPECT_EQ(under.v, 0.0f);
    EXPECT_NEAR(free.v, 1.7f, 1e-6);
}

}  // namespace
