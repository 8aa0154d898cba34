// Kill with and without completion, is-active, kill by target, destroyed
// targets, handles that outlive their tween, and failing callbacks.
#include "TweenTestSupport.h"

#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace engine;
using tweentest::frames;
using tweentest::Value;

namespace {

// Tallies for the completion and kill callbacks of a watched tween.
struct Counts {
    int completes = 0, kills = 0;
    // Both lambdas capture this, so the Counts must stay in place for as long as the tween can
    // still call back. Returning the tween lets the call be chained.
    Tween& watch(Tween& t) {
        t.onComplete([this] { ++completes; }).onKill([this] { ++kills; });
        return t;
    }
};

TEST(TweenKill, WithoutCompletionStopsWhereItIs) {
    TweenManager m;
    Value x;
    Counts c;
    Tween t = x.linearTo(m, 1, 1);
    c.watch(t);
    // Half of the one-second tween: x stands at 0.5, and the two frames after the kill must not
    // move it.
    frames(m, 2, 0.25f);
    t.kill();
    frames(m, 2, 0.25f);
    EXPECT_NEAR(x.v, 0.5f, 1e-6);
    EXPECT_EQ(c.completes, 0);
    EXPECT_EQ(c.kills, 1);
    EXPECT_FALSE(t.isActive());
}

TEST(TweenKill, WithCompletionJumpsToTheEndAndFiresCompletionOnce) {
    // Killed while still in its delay: the start value is read at that moment.
    TweenManager m;
    Value x;
    x.v = 5;
    Counts c;
    // Three yoyo loops run forward, back and forward again, so the final position is the end value
    // 9. With two loops it would be the start value.
    Tween t = m.toFloat(x.getter(), x.setter(), 9, 1).setDelay(1).setLoops(3, LoopType::Yoyo);
    c.watch(t);
    m.update(0.25f, 0.25f);
    x.v = 6;
    int steps = 0;
    // Registered just before the kill to show that the jump skips the step callbacks of the loops
    // it passes over, although it does raise completion.
    t.onStepComplete([&] { ++steps; });
    t.kill(true);
    EXPECT_EQ(x.v, 9.0f);  // end of the last (third, forward) loop
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(c.kills, 1);
    EXPECT_EQ(steps, 0);
    t.kill(true);  // killing an inactive tween does nothing
    frames(m, 8, 0.25f);
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(c.kills, 1);
    EXPECT_FALSE(t.isActive());
}

TEST(TweenKill, WithCompletionOfAYoyoEndingBackwardsLandsOnTheStartReadAtTheKill) {
    TweenManager m;
    Value x;
    x.v = 2;
    // Two yoyo loops finish on the way back, so completing lands on the start value: 3, as read by
    // the kill, not the 2 that x held at creation.
    Tween t = x.linearTo(m, 8, 1).setLoops(2, LoopType::Yoyo).setDelay(1);
    m.update(0.25f, 0.25f);
    x.v = 3;  // still in the delay: the start value is read by the kill
    t.kill(true);
    EXPECT_NEAR(x.v, 3.0f, 1e-6);
}

TEST(TweenKill, WithCompletionOfInfiniteLoopsIsAPlainKill) {
    TweenManager m;
    Value x;
    Counts c;
    // Endless loops have no last position to jump to, so kill(true) leaves x at 0.25 and raises
    // the kill callback without the completion one.
    Tween t = x.linearTo(m, 1, 1).setLoops(-1);
    c.watch(t);
    frames(m, 1, 0.25f);
    t.kill(true);
    EXPECT_NEAR(x.v, 0.25f, 1e-6);
    EXPECT_EQ(c.completes, 0);
    EXPECT_EQ(c.kills, 1);
}

TEST(TweenKill, WithCompletionOfASequenceEndsEveryNestedTweenButSkipsTimelineCallbacks) {
    TweenManager m;
    Value a, b, later;
    int timeline = 0, nested = 0, completes = 0, kills = 0;
    Sequence s = m.sequence();
    // Timeline: a runs 0 to 1, the callback sits at 1, b runs 1 to 2 and later runs 5 to 6. At the
    // kill the playhead is at 0.5, so a is half done and the other two have not started.
    s.append(a.linearTo(m, 1, 1))
        .appendCallback([&] { ++timeline; })
        .append(b.linearTo(m, 3, 1).onComplete([&] { ++nested; }))
        .insert(5, later.linearTo(m, 4, 1))
        .onComplete([&] { ++completes; })
        .onKill([&] { ++kills; });
    frames(m, 2, 0.25f);
    s.kill(true);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 3.0f);
    EXPECT_EQ(later.v, 4.0f);  // never reached before: started and ended by the jump
    EXPECT_EQ(timeline, 0);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST(TweenKill, WithCompletionFromTheLastStepCallbackStillCompletesOnce) {
    TweenManager m;
    Value x;
    Counts c;
    Tween t = x.linearTo(m, 1, 0.5f).setLoops(2);
    c.watch(t);
    // The kill comes from inside the update that ends the first of two loops. It has to skip the
    // second loop, raise completion once, and leave the interrupted update nothing to complete
    // again.
    t.onStepComplete([&] { t.kill(true); });
    frames(m, 1, 0.5f);  // first loop ends: the kill jumps to the end
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(c.kills, 1);
    EXPECT_EQ(x.v, 1.0f);
}

TEST(TweenKill, IsActiveFromCreationUntilKilledIncludingDelayAndPause) {
    TweenManager m;
    Value x;
    Tween t = x.linearTo(m, 1, 0.5f).setDelay(1);
    EXPECT_TRUE(t.isActive());
    frames(m, 2, 0.25f);
    EXPECT_TRUE(t.isActive());  // in its delay
    t.pause();
    EXPECT_TRUE(t.isActive());
    t.play();
    // Six frames of 0.25 s add up to 1.5 s, exactly the delay of 1 plus the duration of 0.5, so
    // the tween completes in the last one.
    frames(m, 4, 0.25f);
    EXPECT_FALSE(t.isActive());  // completed
    EXPECT_EQ(m.activeCount(), 0);
}

TEST(TweenKill, ByTargetKillsEveryTweenOfThatTarget) {
    TweenManager m;
    int objectA = 0, objectB = 0;
    Value a1, a2, b;
    Counts ca1, ca2, cb;
    // The target is only a tag for grouping here: the tweens write to the Value objects, and the
    // ints are never read or changed.
    Tween t1 = m.toFloat(a1.getter(), a1.setter(), 1, 1, TweenTarget::of(&objectA));
    Tween t2 = m.toFloat(a2.getter(), a2.setter(), 2, 1, TweenTarget::of(&objectA));
    Tween t3 = m.toFloat(b.getter(), b.setter(), 3, 1, TweenTarget::of(&objectB));
    ca1.watch(t1);
    ca2.watch(t2);
    cb.watch(t3);
    m.update(0.25f, 0.25f);
    // The return value is the number of tweens killed. The completion flag reaches both matches,
    // while the tween of objectB keeps running.
    EXPECT_EQ(m.kill(&objectA, true), 2);
    EXPECT_EQ(a1.v, 1.0f);
    EXPECT_EQ(a2.v, 2.0f);
    EXPECT_EQ(ca1.completes + ca2.completes, 2);
    EXPECT_TRUE(t3.isActive());
    EXPECT_EQ(m.kill(&objectB), 1);
    EXPECT_EQ(cb.completes, 0);
    EXPECT_EQ(cb.kills, 1);
    // A target whose tweens are already gone gives 0, and so does a null target.
    EXPECT_EQ(m.kill(&objectB), 0);
    EXPECT_EQ(m.kill(nullptr), 0);
}

TEST(TweenKill, ADestroyedTargetKillsTheTweenWithoutCompletion) {
    TweenManager m;
    auto object = std::make_shared<int>(0);
    Value x;
    Counts c;
    // The test holds the shared_ptr itself, so the tween can notice the object's end only if its
    // target does not keep the object alive.
    Tween t = m.toFloat(x.getter(), x.setter(), 1, 1, TweenTarget::of(object)).setEase(Ease::Linear);
    c.watch(t);
    m.update(0.25f, 0.25f);
    object.reset();
    // The dead target is found before the setter runs: x keeps 0.25 from the first pass instead of
    // moving on to 0.5.
    m.update(0.25f, 0.25f);
    EXPECT_NEAR(x.v, 0.25f, 1e-6);  // not touched again
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(c.completes, 0);
    EXPECT_EQ(c.kills, 1);
}

TEST(TweenKill, ADestroyedNestedTargetKillsItsSequence) {
    TweenManager m;
    auto object = std::make_shared<int>(0);
    Value x, y;
    int nestedKills = 0, kills = 0, completes = 0;
    Sequence s = m.sequence();
    // The tween with the target runs from 1 to 2, so its object dies before the playhead gets
    // there. The whole sequence still ends at once, x stays at 0.25, and the nested kill callback
    // fires along with the outer one.
    s.append(x.linearTo(m, 1, 1))
        .append(m.toFloat(y.getter(), y.setter(), 1, 1, TweenTarget::of(object)).onKill([&] { ++nestedKills; }))
        .onKill([&] { ++kills; })
        .onComplete([&] { ++completes; });
    m.update(0.25f, 0.25f);
    object.reset();
    m.update(0.25f, 0.25f);
    EXPECT_NEAR(x.v, 0.25f, 1e-6);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(nestedKills, 1);
    EXPECT_EQ(completes, 0);
}

TEST(TweenKill, HandlesStaySafeAfterTheTweenAndItsManagerAreGone) {
    Tween t;
    Sequence s;
    {
        // The manager and the Value live only in this block, while the handles outside it live on.
        // Whatever is called on them later must not reach the getter or setter, which point into
        // the destroyed Value.
        TweenManager m;
        Value x;
        t = x.linearTo(m, 1, 1);
        s = m.sequence();
        EXPECT_TRUE(t.isActive());
    }
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(s.isActive());
    t.kill(true);
    t.setEase(Ease::InQuad).setLoops(2).onComplete([] {});
    // Building on a dead sequence is ignored, so the duration stays 0 instead of growing by the
    // interval.
    s.append(t).appendInterval(1);
    EXPECT_EQ(s.duration(), 0.0f);
    Tween empty;
    EXPECT_FALSE(empty.isActive());
    empty.kill();
}

TEST(TweenKill, AThrowingCallbackIsLoggedAndThePassGoesOn) {
    TweenManager m;
    Value a, b;
    LogCapture log;
    // Console output is off just for the pass that is expected to log an error, and back on before
    // the checks.
    Log::setConsoleEnabled(false);
    a.linearTo(m, 1, 0.25f).onComplete([] { throw std::runtime_error("boom"); });
    b.linearTo(m, 1, 1);
    m.update(0.25f, 0.25f);
    Log::setConsoleEnabled(true);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Tween complete callback failed: boom"));
    EXPECT_NEAR(b.v, 0.25f, 1e-6);
    // The tween whose callback threw still counts as finished, so b is the one left.
    EXPECT_EQ(m.activeCount(), 1);
}

TEST(TweenKill, AThrowingSetterKillsOnlyThatTween) {
    TweenManager m;
    Value b;
    int kills = 0;
    LogCapture log;
    Log::setConsoleEnabled(false);
    // A setter that throws cannot make progress, so this tween is killed and its kill callback
    // runs. The tween created after it still gets its 0.25 s in the same pass.
    m.toFloat([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1, 1).onKill([&] { ++kills; });
    b.linearTo(m, 1, 1);
    m.update(0.25f, 0.25f);
    Log::setConsoleEnabled(true);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Tween update failed: gone"));
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(b.v, 0.25f, 1e-6);
}

TEST(TweenKill, KillCallbacksMayKillOtherTweensWhileTheManagerIsWalkingItsList) {
    TweenManager m;
    int objectA = 0;
    Value x, y, z;
    Tween other = y.linearTo(m, 1, 1);
    // The callback runs inside m.kill and ends two more tweens, one through its handle and one
    // through killAll, so the list changes while it is being walked.
    m.toFloat(x.getter(), x.setter(), 1, 1, TweenTarget::of(&objectA)).onKill([&] {
        other.kill();
        m.killAll();
    });
    z.linearTo(m, 1, 1);
    // Counts the tween matched by target, not those that its callback killed on the way.
    EXPECT_EQ(m.kill(&objectA), 1);
    EXPECT_EQ(m.activeCount(), 0);
    m.update(0.25f, 0.25f);
    EXPECT_EQ(z.writes, 0);
}

TEST(TweenKill, GlobalFacadeDrivesTheSharedManager) {
    Value x;
    int completes = 0;
    // The facade works on one manager shared by the whole process, so tweens left behind by one
    // test would be seen by the next. The killAll below empties it, and its count of 1 relies on
    // other tests doing the same.
    Tween t = Tweens::toFloat(x.getter(), x.setter(), 2, 0.5f).setEase(Ease::Linear).onComplete([&] { ++completes; });
    Tweens::update(0.25f, 0.25f);
    EXPECT_NEAR(x.v, 1.0f, 1e-6);
    EXPECT_EQ(Tweens::killAll(true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(Tweens::manager().activeCount(), 0);
}

}  // namespace

namespace {

TEST(TweenKill, APausedTweenOfADestroyedTargetIsKilledToo) {
    TweenManager m;
    auto object = std::make_shared<int>(0);
    Value x;
    int kills = 0;
    Tween t = x.linearTo(m, 1, 1).setTarget(TweenTarget::of(object)).onKill([&] { ++kills; });
    // A paused tween does not advance, but its target must still be checked in each pass, or it
    // would stay in the manager for good.
    t.pause();
    object.reset();
    m.update(0.25f, 0.25f);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(x.writes, 0);
}

TEST(TweenKill, KillFromInsideItsOwnCompletionDoesNotCompleteTwice) {
    TweenManager m;
    Value x;
    Counts c;
    Tween t = x.linearTo(m, 1, 0.25f);
    c.watch(t);
    // Setting a completion callback replaces the one from watch, so the count of 1 comes from this
    // lambda alone. The kill inside it finds the tween already completing and must not raise
    // completion again.
    t.onComplete([&] {
        ++c.completes;
        t.kill(true);
    });
    m.update(0.25f, 0.25f);
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(c.kills, 1);
}

}  // namespace

namespace {

TEST(TweenKill, ClearDropsEverythingSilentlyEvenFromInsideThePass) {
    TweenManager m;
    Value x, y;
    int callbacks = 0;
    // Unlike killAll, clear raises no kill or completion callbacks. Here it runs while the pass
    // still has b ahead of it, and b must not be written afterwards.
    Tween a = x.linearTo(m, 1, 0.25f).onComplete([&] { m.clear(); });
    Tween b = y.linearTo(m, 1, 1).onKill([&] { ++callbacks; }).onComplete([&] { ++callbacks; });
    m.update(0.25f, 0.25f);  // a completes first and clears the manager mid-pass
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_EQ(y.writes, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(m.activeCount(), 0);
}

}  // namespace
