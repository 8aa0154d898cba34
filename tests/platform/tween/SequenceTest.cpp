// Sequence timelines: where append, join, insert, intervals and prepend put
// things, how nested tweens and callbacks play, loops and the sequence delay.
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace engine;
using tweentest::frames;
using tweentest::Value;

namespace {

// Eight frames make one second, so a frame count divided by 8 gives the time.
constexpr float kDt = 0.125f;  // exact in binary, so frame sums are exact

TEST(TweenSequence, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
    TweenManager m;
    std::array<Value, 6> v;  // a b c d e f
    Sequence s = m.sequence();
    // An append starts at the current end of the timeline and puts the mark at its start, and a
    // join starts at the mark. So e is appended at 2.5, where d ends, and its own delay moves its
    // start and the mark to 2.75. The total of 3.25 comes from f, which outlasts e.
    s.append(v[0].linearTo(m, 1, 1))                   // a: 0 .. 1
        .join(v[1].linearTo(m, 1, 0.5f))               // b: 0 .. 0.5 (mark = start of a)
        .appendInterval(0.5f)                          // mark 1, duration 1.5
        .join(v[2].linearTo(m, 1, 0.25f))              // c: 1 .. 1.25, at the interval's start
        .insert(2, v[3].linearTo(m, 1, 0.5f))          // d: 2 .. 2.5
        .append(v[4].linearTo(m, 1, 0.25f).setDelay(0.25f))  // e: 2.75 .. 3 (own delay added)
        .join(v[5].linearTo(m, 1, 0.5f));              // f: 2.75 .. 3.25 (mark = e's real start)
    EXPECT_FLOAT_EQ(s.duration(), 3.25f);

    const struct { float t; std::array<float, 6> values; } rows[] = {
        {0.25f, {0.25f, 0.5f, 0, 0, 0, 0}},
        {1.125f, {1, 1, 0.5f, 0, 0, 0}},  // a join after an interval lands at its start
        {2.25f, {1, 1, 1, 0.5f, 0, 0}},
        {2.875f, {1, 1, 1, 1, 0.5f, 0.25f}},
        {3.25f, {1, 1, 1, 1, 1, 1}},
    };
    float now = 0;
    for (const auto& r : rows) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: from 0.25 to 1.125 is
        // 0.875 s, or 7 frames.
        frames(m, static_cast<int>((r.t - now) / kDt + 0.5f), kDt);
        now = r.t;
        for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i].v, r.values[i], 1e-5) << "t=" << r.t << " tween " << i;
    }
    EXPECT_FALSE(s.isActive());
}

TEST(TweenSequence, PrependShiftsEverythingByTheDelayAndFullTime) {
    TweenManager m;
    Value x, y, z;
    Sequence s = m.sequence();
    // The prepended tween takes 0.5 of delay plus two loops of 0.5, so x moves from 0 to 1.5. The
    // mark goes to where y really starts, after its delay, which places z at 0.5 to 0.75.
    s.append(x.linearTo(m, 1, 1))
        .prepend(y.linearTo(m, 1, 0.5f).setDelay(0.5f).setLoops(2))  // y: 0.5 .. 1.5, x: 1.5 .. 2.5
        .join(z.linearTo(m, 1, 0.25f));                                  // mark: y's start (0.5)
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    // At 0.625 both y and z are 0.125 s in: a quarter of y's first loop and half of z.
    frames(m, 5, kDt);  // 0.625
    EXPECT_NEAR(y.v, 0.25f, 1e-5);
    EXPECT_NEAR(z.v, 0.5f, 1e-5);
    EXPECT_EQ(x.writes, 0);
    frames(m, 11, kDt);  // 2.0
    EXPECT_NEAR(x.v, 0.5f, 1e-5);
}

TEST(TweenSequence, PrependIntervalMovesTheMarkToZero) {
    TweenManager m;
    Value x, y;
    Sequence s = m.sequence();
    // The interval pushes x to 1 to 2 and leaves the mark at 0, so y plays during the gap, from 0
    // to 0.5.
    s.append(x.linearTo(m, 1, 1)).prependInterval(1).join(y.linearTo(m, 1, 0.5f));
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);
    frames(m, 2, kDt);
    EXPECT_NEAR(y.v, 0.5f, 1e-5);
    EXPECT_EQ(x.writes, 0);
    frames(m, 10, kDt);  // 1.5
    EXPECT_NEAR(x.v, 0.5f, 1e-5);
}

TEST(TweenSequence, OwnEaseIsLinearAndNestedTweensKeepTheirs) {
    TweenManager m;
    Value linear, defaulted;
    // No handle is kept here; the manager alone keeps the sequence running.
    m.sequence().append(linear.linearTo(m, 1, 1));
    m.sequence().append(m.toFloat(defaulted.getter(), defaulted.setter(), 1, 1));
    Value eased;
    // At 0.5 s out-quad moves the playhead to 0.75, where the linear nested tween gives 0.75.
    m.sequence().append(eased.linearTo(m, 1, 1)).setEase(Ease::OutQuad);
    frames(m, 4, kDt);
    EXPECT_NEAR(linear.v, 0.5f, 1e-5);
    EXPECT_NEAR(defaulted.v, 0.75f, 1e-5);  // the nested tween's default out-quad
    EXPECT_NEAR(eased.v, 0.75f, 1e-5);      // the sequence's ease moves its timeline
}

TEST(TweenSequence, NestedStartValuesAreReadWhenThePlayheadReachesThem) {
    TweenManager m;
    Value x;
    Sequence s = m.sequence();
    // Both tweens are built while x is 0. Had the second read its start then, it would run from 0
    // to 0 and x would be 0, not 0.5, at 0.75 s.
    s.append(x.linearTo(m, 1, 0.5f)).append(x.linearTo(m, 0, 0.5f));
    frames(m, 4, kDt);
    EXPECT_NEAR(x.v, 1.0f, 1e-5);
    frames(m, 2, kDt);
    EXPECT_NEAR(x.v, 0.5f, 1e-5);  // the second tween started from 1, not from 0
}

TEST(TweenSequence, CallbacksAndNestedCompletionsFireAsThePlayheadPassesThem) {
    TweenManager m;
    Value a, b;
    std::vector<std::string> events;
    int frame = 0;
    // Captures the frame counter by reference, so an event carries the number of the frame in
    // which it fires, not the one in which it was built.
    auto note = [&](const char* what) { return [&events, &frame, what] { events.push_back(std::to_string(frame) + what); }; };
    Sequence s = m.sequence();
    s.appendCallback(note(":start"))
        .append(a.linearTo(m, 1, 0.5f).onComplete(note(":a")))
        .appendCallback(note(":mid"))
        .append(b.linearTo(m, 1, 0.5f).onComplete(note(":b")))
        .insertCallback(0.25f, note(":quarter"))
        .onComplete(note(":seq"));
    // Uses the outer counter on purpose, because the callbacks read it. The sequence lasts 8
    // frames; the two extra ones would reveal an event that fires again.
    for (frame = 1; frame <= 10; ++frame) m.update(kDt, kDt);
    // Order follows the timeline, not the calls: the quarter callback is added last but fires
    // second. At equal times, as in frames 4 and 8, the nested completion comes before the
    // callback or completion that follows it.
    const std::vector<std::string> expected = {"1:start", "2:quarter", "4:a", "4:mid", "8:b", "8:seq"};
    EXPECT_EQ(events, expected);
}

TEST(TweenSequence, LoopsReplayCallbacksAndRestartNestedTweens) {
    TweenManager m;
    Value x;
    int marks = 0, nestedCompletes = 0, steps = 0, completes = 0;
    Sequence s = m.sequence();
    // One loop is 4 frames long, with the callback at its very end, so the three loops take 12
    // frames and each loop fires the callback and the nested completion once.
    s.append(x.linearTo(m, 1, 0.5f).onComplete([&] { ++nestedCompletes; }))
        .appendCallback([&] { ++marks; })
        .setLoops(3)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completes; });
    frames(m, 5, kDt);  // 0.625: second loop, 0.125 in
    EXPECT_NEAR(x.v, 0.25f, 1e-5);
    EXPECT_EQ(marks, 1);
    frames(m, 7, kDt);  // 1.5
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(nestedCompletes, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.isActive());
}

TEST(TweenSequence, DelayIsAnIntervalAtTheStartThatRepeatsEveryLoop) {
    TweenManager m;
    Value x;
    Sequence s = m.sequence();
    // The delay is part of the timeline and counts towards the duration: 0.5 plus 1 for each of
    // the two loops, 3 s in all. A single tween's delay, by contrast, runs once before its first
    // loop.
    s.append(x.linearTo(m, 1, 1)).setDelay(0.5f).setLoops(2);
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    frames(m, 4, kDt);  // 0.5
    EXPECT_NEAR(x.v, 0.0f, 1e-5);
    frames(m, 4, kDt);  // 1.0
    EXPECT_NEAR(x.v, 0.5f, 1e-5);
    frames(m, 6, kDt);  // 1.75: inside the second loop's delay, back at the start
    EXPECT_NEAR(x.v, 0.0f, 1e-5);
    frames(m, 4, kDt);  // 2.25
    EXPECT_NEAR(x.v, 0.25f, 1e-5);
    frames(m, 6, kDt);  // 3.0
    EXPECT_FALSE(s.isActive());
    EXPECT_NEAR(x.v, 1.0f, 1e-5);
}

TEST(TweenSequence, EndlessTwinkleRewindsToItsStartEveryLoop) {
    TweenManager m;
    Value alpha;
    Sequence s = m.sequence();
    // One loop: wait until 0.25, fade in until 0.75, fade out until 1.25. The rewind has to put
    // alpha back to 0 even while the first tween is still in its delay.
    s.append(alpha.linearTo(m, 1, 0.5f).setDelay(0.25f)).append(alpha.linearTo(m, 0, 0.5f)).setLoops(-1);
    EXPECT_FLOAT_EQ(s.duration(), 1.25f);
    frames(m, 8, kDt);  // 1.0: fading out
    EXPECT_NEAR(alpha.v, 0.5f, 1e-5);
    frames(m, 3, kDt);  // 1.375: second loop, in the fade-in's delay
    EXPECT_NEAR(alpha.v, 0.0f, 1e-5);
    frames(m, 3, kDt);  // 1.75: fading in again
    EXPECT_NEAR(alpha.v, 0.5f, 1e-5);
    frames(m, 1000, kDt);
    EXPECT_TRUE(s.isActive());
}

TEST(TweenSequence, EndlessPulseOnRealTime) {
    TweenManager m;
    Value scale;
    scale.v = 1;
    int completes = 0;
    Sequence s = m.sequence();
    // One loop takes 1.6 s: 0.4 up, 0.4 down and 0.8 of rest. After 1.8 s the second pulse is 0.2
    // s in, where in-out-sine gives 0.5, and 1 + 0.08 * 0.5 = 1.04.
    s.append(m.toFloat(scale.getter(), scale.setter(), 1.08f, 0.4f).setEase(Ease::InOutSine))
        .append(m.toFloat(scale.getter(), scale.setter(), 1.0f, 0.4f).setEase(Ease::InOutSine))
        .appendInterval(0.8f)
        .setLoops(-1)
        .setUpdate(true)
        .onComplete([&] { ++completes; });
    for (int i = 0; i < 18; ++i) m.update(0, 0.1f);  // 1.8 s of real time, game time stopped
    EXPECT_NEAR(scale.v, 1.04f, 1e-5);  // 0.2 s into the second pulse
    for (int i = 0; i < 1000; ++i) m.update(0, 0.1f);
    EXPECT_TRUE(s.isActive());
    EXPECT_EQ(completes, 0);
}

TEST(TweenSequence, YoyoPlaysTheTimelineBackwards) {
    TweenManager m;
    Value x;
    m.sequence().append(x.linearTo(m, 1, 1)).setLoops(2, LoopType::Yoyo);
    // The second loop has run 0.25 s backwards from 1, so the playhead is at 0.75.
    frames(m, 10, kDt);  // 1.25
    EXPECT_NEAR(x.v, 0.75f, 1e-5);
    frames(m, 6, kDt);
    EXPECT_NEAR(x.v, 0.0f, 1e-5);
}

TEST(TweenSequence, NestedSequencePlaysInsideItsParent) {
    TweenManager m;
    Value x, a, b;
    bool innerDone = false;
    Sequence inner = m.sequence();
    inner.append(a.linearTo(m, 1, 0.5f)).append(b.linearTo(m, 1, 0.5f)).onComplete([&] { innerDone = true; });
    Sequence outer = m.sequence();
    // The inner sequence takes up 1 to 2 on the outer timeline. At 1.75 it is 0.75 s in: a is
    // done, b is halfway, and its completion has yet to fire.
    outer.append(x.linearTo(m, 1, 1)).append(inner);
    EXPECT_FLOAT_EQ(outer.duration(), 2.0f);
    frames(m, 14, kDt);  // 1.75
    EXPECT_NEAR(a.v, 1.0f, 1e-5);
    EXPECT_NEAR(b.v, 0.5f, 1e-5);
    EXPECT_FALSE(innerDone);
    frames(m, 2, kDt);
    EXPECT_TRUE(innerDone);
    EXPECT_FALSE(outer.isActive());
}

TEST(TweenSequence, NestedTweensCannotBeControlledOnTheirOwn) {
    TweenManager m;
    Value x;
    Tween t = x.linearTo(m, 1, 1);
    Sequence s = m.sequence();
    s.append(t);
    EXPECT_TRUE(t.isNested());
    LogCapture log;
    // Once nested, a tween belongs to its sequence: these three calls change nothing and log a
    // warning. The capture above must exist first in order to see it.
    t.kill();
    t.pause();
    t.setLoops(5);
    EXPECT_TRUE(t.isActive());
    frames(m, 8, kDt);
    EXPECT_NEAR(x.v, 1.0f, 1e-5);  // played to its end by the sequence, once
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "nested in a sequence"));
}

TEST(TweenSequence, RefusesTweensThatCannotBeNested) {
    TweenManager m;
    Value x;
    Tween started = x.linearTo(m, 1, 1);
    m.update(kDt, kDt);
    // Created after the update, so the sequence itself has not started and the refusals below are
    // due to the tweens alone.
    Sequence s = m.sequence();
    Tween inOther = x.linearTo(m, 1, 1);
    m.sequence().append(inOther);
    LogCapture log;
    // Refused in turn because it has already started, because it is nested in another sequence,
    // and because a sequence cannot contain itself. Each refusal logs one warning and leaves the
    // timeline empty.
    s.append(started).append(inOther).append(s);
    EXPECT_FLOAT_EQ(s.duration(), 0.0f);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 3u);
    // Building a sequence that has started is refused too.
    Sequence running = m.sequence();
    running.appendInterval(1);
    m.update(kDt, kDt);
    running.appendInterval(1);
    EXPECT_FLOAT_EQ(running.duration(), 1.0f);
}

}  // namespace

namespace {

TEST(TweenSequence, OvershootingEaseIsClampedSoEndCallbacksFireOnce) {
    TweenManager m;
    Value x;
    int ends = 0;
    // Out-back goes above 1 and then falls back towards it. Unclamped, the playhead would run past
    // the end and return, and the callback at 1 could fire more than once.
    m.sequence().append(x.linearTo(m, 1, 1)).appendCallback([&] { ++ends; }).setEase(Ease::OutBack);
    frames(m, 6, kDt);  // out-back passes 1 before 0.75
    EXPECT_NEAR(x.v, 1.0f, 1e-6);  // never beyond the nested tween's end
    EXPECT_EQ(ends, 1);
    frames(m, 4, kDt);
    EXPECT_EQ(ends, 1);
}

TEST(TweenSequence, TypingWithAFadeAfterADelayFinishesAtOnceWhenKilledWithCompletion) {
    // A page text typed after 1 s while fading in; the player skips it during the delay.
    TweenManager m;
    std::string text;
    Color colour{1, 1, 1, 0};
    Sequence s = m.sequence();
    // The text and the fade share a length of 5/15 s, a third of a second, at 15 characters per
    // second. With the delay of 1 in front, neither has begun when the kill comes at 0.5 s, yet
    // both must end at their final values.
    s.append(m.toText([&] { return text; }, [&](std::string v) { text = std::move(v); }, "你好，世界", 5.0f / 15)
                 .setEase(Ease::Linear))
        .join(m.toAlpha([&] { return colour; }, [&](Color c) { colour = c; }, 1, 5.0f / 15))
        .setDelay(1);
    frames(m, 4, kDt);
    EXPECT_TRUE(s.isActive());
    EXPECT_EQ(text, "");
    s.kill(true);
    EXPECT_EQ(text, "你好，世界");
    EXPECT_EQ(colour.a, 1.0f);
    EXPECT_FALSE(s.isActive());
}

TEST(TweenSequence, OwnTargetMakesItKillableByTarget) {
    TweenManager m;
    int item = 0;
    Value x;
    int completes = 0;
    // The target belongs to the sequence and the nested tween has none, so the kill counts 1 and
    // carries the nested tween to its end.
    m.sequence(TweenTarget::of(&item)).append(x.linearTo(m, 1, 1)).onComplete([&] { ++completes; });
    m.update(kDt, kDt);
    EXPECT_EQ(m.kill(&item, true), 1);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(completes, 1);
}

}  // namespace

namespace {

TEST(TweenSequence, NestedInfiniteLoopsPlayOnce) {
    TweenManager m;
    Value x, y;
    Sequence s = m.sequence();
    // An endless tween inside would leave y without a start time. It is counted as a single loop
    // instead, so y begins at 0.5 and the sequence ends at 1.
    s.append(x.linearTo(m, 1, 0.5f).setLoops(-1)).append(y.linearTo(m, 1, 0.5f));
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    frames(m, 8, kDt);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(y.v, 1.0f);
}

TEST(TweenSequence, EmptyOrCallbackOnlySequencesCompleteOnTheirFirstUpdate) {
    TweenManager m;
    int calls = 0, completes = 0;
    m.sequence().onComplete([&] { ++completes; });
    m.sequence().appendCallback([&] { ++calls; }).onComplete([&] { ++completes; });
    // A delta of 0 is enough: the first update starts the sequence, and with a length of 0 it is
    // at its end already, after firing the callback placed at 0.
    m.update(0, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(m.activeCount(), 0);
}

TEST(TweenSequence, IntervalThenCallbackActsAsATimer) {
    TweenManager m;
    int frame = 0, firedAt = 0;
    m.sequence().appendInterval(0.5f).appendCallback([&] { firedAt = frame; });
    // Running on to frame 6 matters: a second call would overwrite the 4 with a later frame.
    for (frame = 1; frame <= 6; ++frame) m.update(kDt, kDt);
    EXPECT_EQ(firedAt, 4);
}

}  // namespace
