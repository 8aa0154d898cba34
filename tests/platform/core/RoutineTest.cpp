/*
 * Exercises coroutines that a component runs over several frames: when they start, which pass
 * resumes them and what ends them. startRoutine runs the body at once up to its first unmet wait,
 * and the frame loop resumes it after the update pass, so the tests alternate runFrame with checks
 * on a log or counter. Finishing, stopping, deactivation, destruction or an exception releases the
 * coroutine's locals, which the tests observe through destructors that write to the log. The
 * captures of a coroutine lambda live in the lambda object and not in the coroutine, so each
 * lambda has to stay in scope while frames can still resume its routine.
 */
#include <gtest/gtest.h>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Routines are started on a component, not on an object, so an empty one serves as the owner.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = GameObject::create("Host");
        owner = host->addComponent<Host>();
    }
    // Runs 1/60 s frames until `done` or `limit` frames; returns the frames run.
    int framesUntil(const bool& done, int limit = 1000) {
        // `done` is a reference because a routine sets it during runFrame. The result is 0 if it
        // is already true, and equals `limit` when the wait never ends.
        int n = 0;
        while (!done && n < limit) {
            world.runFrame(1.0 / 60.0);
            ++n;
        }
        return n;
    }

    // Declared before the world and therefore destroyed after it, so a routine local released
    // during the world's teardown can still write here.
    std::vector<std::string> log;
    World world;
    GameObject* host = nullptr;
    Host* owner = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToTheFirstWait) {
    auto body = [this]() -> Routine {
        log.push_back("before");
        co_await nextFrame();
        log.push_back("after");
    };
    RoutineHandle h = owner->startRoutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(h.isRunning());
    world.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(h.isDone());
}

TEST_F(RoutineTest, ResumesAfterTheUpdatePass) {
    struct Updater : Component {
        std::vector<std::string>* log;
        void update() override { log->push_back("update"); }
    };
    host->addComponent<Updater>()->log = &log;
    // This frame gets the new component through its start. Its update entry is then cleared, so
    // that only the frame with the routine is compared.
    world.runFrame();
    log.clear();
    auto body = [this]() -> Routine {
        co_await nextFrame();
        log.push_back("routine");
    };
    owner->startRoutine(body());
    world.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "routine"}));
}

// Frames of 1/60 s needed before a game-time wait resumes.
struct GameTimeRow {
    // At scale 0.5 a 1/60 s frame adds 1/120 s of game time, so 1 s takes 120 frames and 0.25 s
    // takes 30.
    double scale;
    double seconds;
    int frames;
};

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScale) {
    for (GameTimeRow row : {GameTimeRow{1.0, 1.0, 60}, GameTimeRow{0.5, 1.0, 120}, GameTimeRow{2.0, 1.0, 30},
                            GameTimeRow{1.0, 0.0, 1}, GameTimeRow{0.5, 0.25, 30}}) {
        world.clock().setTimeScale(row.scale);
        world.runFrame(1.0 / 60.0);  // the new scale is in effect from here on
        bool done = false;
        // The length is a parameter, which a coroutine copies into its own frame. `done` is
        // reached through the lambda, which lives until framesUntil has returned.
        auto body = [&done](double s) -> Routine {
            co_await waitSeconds(s);
            done = true;
        };
        owner->startRoutine(body(row.seconds));
        EXPECT_FALSE(done) << "never in the same frame, even for 0 s";
        EXPECT_EQ(framesUntil(done), row.frames) << "scale " << row.scale << " seconds " << row.seconds;
    }
}

TEST_F(RoutineTest, GameTimeWaitsNeverResumeWhileTheScaleIsZero) {
    // A wait of 0 s would already be over if only its end time were compared. It has to hold until
    // game time really advances, which cannot happen at scale 0.
    world.clock().setTimeScale(0);
    bool zeroDone = false, realDone = false;
    auto zero = [&]() -> Routine {
        co_await waitSeconds(0);
        zeroDone = true;
    };
    auto real = [&]() -> Routine {
        co_await waitRealSeconds(0.5);
        realDone = true;
    };
    owner->startRoutine(zero());
    owner->startRoutine(real());
    EXPECT_EQ(framesUntil(realDone), 30) << "real time is not scaled";
    world.runFrames(60, 1.0 / 60.0);
    EXPECT_FALSE(zeroDone);
    // The new scale counts from the very next frame, which is enough to end the wait of 0 s.
    world.clock().setTimeScale(1);
    world.runFrame(1.0 / 60.0);
    EXPECT_TRUE(zeroDone);
}

TEST_F(RoutineTest, RealTimeWaitCountsFromItsStartAndIgnoresTheCap) {
    bool done = false;
    auto body = [&]() -> Routine {
        co_await waitRealSeconds(1.0);
        done = true;
    };
    owner->startRoutine(body());
    world.runFrame(0.6);  // capped to 1/3 s for game time, not for real time
    EXPECT_FALSE(done);
    EXPECT_NEAR(world.clock().unscaledDeltaTime(), 1.0 / 3.0, 1e-12);
    // Real time is now 1.2 s, past the 1 s wait. Counted with the cap it would be only 2/3 s, and
    // the routine would still be waiting.
    world.runFrame(0.6);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ConditionsAlreadyTrueContinueAtOnceOthersInTheFirstTruePass) {
    bool flag = false;
    int stage = 0;
    auto body = [&]() -> Routine {
        // A condition is tested when the wait begins and, if it is true, the routine does not
        // suspend. That is why stage is 1 before startRoutine returns.
        co_await waitUntil([] { return true; });
        stage = 1;
        co_await waitUntil([&] { return flag; });
        stage = 2;
    };
    owner->startRoutine(body());
    EXPECT_EQ(stage, 1);
    world.runFrames(3);
    EXPECT_EQ(stage, 1);
    flag = true;
    world.runFrame();
    EXPECT_EQ(stage, 2);
}

// A condition that owns something by value must be released exactly once,
// whether the wait ends or the routine is stopped while waiting.
TEST_F(RoutineTest, ConditionsOwningValuesAreReleasedOnce) {
    auto token = std::make_shared<int>(0);
    auto body = [&](std::shared_ptr<int> held) -> Routine {
        // The condition holds its own copy of the pointer, next to the one in the parameter. While
        // the value is 0 the first wait holds; once it is 1 that wait ends and the second, with
        // the opposite sense, begins and is the one being stopped.
        auto ready = [held] { return *held > 0; };
        co_await waitUntil(ready);
        co_await waitWhile(ready);
    };
    RoutineHandle handle = owner->startRoutine(body(token));
    world.runFrames(2);
    // Proves that the routine really holds copies, without which the final count would show
    // nothing.
    EXPECT_GT(token.use_count(), 1);
    *token = 1;
    world.runFrame();
    owner->stopRoutine(handle);
    world.runFrame();
    // Only `token` itself may be left. A missed release would keep the count above 1, and a double
    // one would take it below.
    EXPECT_EQ(token.use_count(), 1);
}

// An awaited object needs no more than an isDone() member, whether it is given directly or through
// a shared_ptr.
struct FakeOperation {
    bool done = false;
    bool isDone() const { return done; }
};

TEST_F(RoutineTest, AwaitsAnythingThatReportsDone) {
    FakeOperation op;
    auto shared = std::make_shared<FakeOperation>();
    int stage = 0;
    auto body = [&]() -> Routine {
        co_await op;
        stage = 1;
        co_await shared;
        stage = 2;
    };
    owner->startRoutine(body());
    world.runFrame();
    EXPECT_EQ(stage, 0);
    // Set after the wait began and still noticed, so the wait looks at this object and not at a
    // copy. The object has to outlive the wait.
    op.done = true;
    world.runFrame();
    EXPECT_EQ(stage, 1);
    shared->done = true;
    world.runFrame();
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, NestedRoutinesStartAtOnceAndHandBackWhenFinished) {
    auto instant = [this]() -> Routine {
        log.push_back("instant");
        co_return;
    };
    auto waiting = [this]() -> Routine {
        log.push_back("inner start");
        co_await nextFrame();
        log.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        // A nested routine that never suspends costs no frame, so the outer one runs straight on
        // into the second await, all inside startRoutine.
        co_await instant();
        log.push_back("after instant");
        co_await waiting();
        log.push_back("after waiting");
    };
    owner->startRoutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "after instant", "inner start"}));
    uint64_t frame = world.clock().frameCount();
    world.runFrame();
    // "inner end" and "after waiting" are both logged in this one pass. Otherwise each level of
    // nesting would add a frame of delay.
    EXPECT_EQ(log.back(), "after waiting") << "the outer continues in the same pass";
    EXPECT_EQ(world.clock().frameCount(), frame + 1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    int ticks = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await nextFrame();
            ++ticks;
        }
    };
    RoutineHandle h = owner->startRoutine(counter());
    // Disabling affects the component's own callbacks, while its routines are tied to the object
    // being active.
    owner->setEnabled(false);
    world.runFrames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(h.isRunning());

    GameObject* parent = GameObject::create("Parent");
    host->setParent(parent);
    parent->setActive(false);
    // The host is inactive only through its parent, and the routine has ended before setActive
    // returns, with no frame in between.
    EXPECT_FALSE(h.isRunning());
    parent->setActive(true);
    world.runFrames(2);
    EXPECT_EQ(ticks, 2) << "not resumed after reactivation";
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await nextFrame();
            ++ticks;
        }
    };
    RoutineHandle h = owner->startRoutine(counter());
    // destroy() only marks the owner, so the routine gets one more resume before the end of the
    // frame.
    destroy(owner);
    world.runFrame();  // the routine pass comes before the destruction pass
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(h.isRunning());
    world.runFrames(2);
    EXPECT_EQ(ticks, 1);
}

// The tests build it in place with braces. A copy or a temporary would log its name a second time.
struct Noisy {
    std::vector<std::string>* log;
    std::string name;
    ~Noisy() { log->push_back("~" + name); }
};

TEST_F(RoutineTest, StoppingDestroysLocalsInReverseOrderInnermostFirst) {
    auto inner = [this]() -> Routine {
        Noisy c{&log, "c"};
        co_await waitUntil([] { return false; });
    };
    auto outer = [&]() -> Routine {
        Noisy a{&log, "a"};
        Noisy b{&log, "b"};
        // The outer routine is suspended here with the inner one still alive, so stopping has to
        // release the inner routine's locals first and then b before a, as if the calls were
        // unwinding.
        co_await inner();
    };
    RoutineHandle h = owner->startRoutine(outer());
    world.runFrame();
    EXPECT_TRUE(log.empty());
    h.stop();
    EXPECT_EQ(log, (std::vector<std::string>{"~c", "~b", "~a"}));
    EXPECT_FALSE(h.isRunning());
}

TEST_F(RoutineTest, StopOnDeactivateAlsoReleasesLocals) {
    auto body = [this]() -> Routine {
        Noisy a{&log, "a"};
        co_await waitSeconds(100);
    };
    owner->startRoutine(body());
    // The locals are gone when setActive returns; the test runs no frame at all.
    host->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"~a"}));
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    RoutineHandle self;
    auto body = [&]() -> Routine {
        Noisy a{&log, "a"};
        // This wait also lets startRoutine return and `self` be assigned. Without it stop() would
        // be called on a handle that is still empty.
        co_await nextFrame();
        // The coroutine cannot be destroyed while its own code is executing, so the stop takes
        // effect at the next wait, where `a` is released.
        self.stop();
        log.push_back("still running until the next wait");
        co_await nextFrame();
        log.push_back("never");
    };
    self = owner->startRoutine(body());
    world.runFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"still running until the next wait", "~a"}));
}

TEST_F(RoutineTest, ARoutineDestroyingItsOwnObjectEndsAtItsNextWait) {
    auto body = [this]() -> Routine {
        Noisy a{&log, "a"};
        co_await nextFrame();
        // The owner goes away while its routine is still on the call stack, and the coroutine
        // lives on until its next wait. From here on the body may use the fixture's log, but no
        // longer `host` or `owner`.
        destroyImmediate(host);
        log.push_back("after destroy");
        co_await nextFrame();
        log.push_back("never");
    };
    owner->startRoutine(body());
    world.runFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after destroy", "~a"}));
}

TEST_F(RoutineTest, StartingDuringDestructionIsRefused) {
    LogCapture capture;
    Log::setConsoleEnabled(false);
    // A local class cannot use the automatic variables of the function around it, so the flag is
    // static, and it is reset for repeated runs.
    static bool ran;
    ran = false;
    struct Starter : Component {
        Routine body() {
            ran = true;
            co_await nextFrame();
        }
        // body() creates the coroutine without running any of it. The refusal comes before the
        // first statement, so `ran` stays false.
        void onDestroy() override { startRoutine(body()); }
    };
    host->addComponent<Starter>();
    destroyImmediate(host);
    Log::setConsoleEnabled(true);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "is being destroyed"));
    world.runFrames(2);
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndTheLoopGoesOn) {
    LogCapture capture;
    Log::setConsoleEnabled(false);
    int other = 0;
    auto failing = [this]() -> Routine {
        Noisy a{&log, "a"};
        co_await nextFrame();
        throw std::runtime_error("routine broke");
    };
    auto outer = [&]() -> Routine {
        co_await failing();
        log.push_back("outer continued");
    };
    auto counting = [&]() -> Routine {
        for (;;) {
            co_await nextFrame();
            ++other;
        }
    };
    // The failing routine is started first, so the count of 3 shows that the first frame's pass
    // went on past the exception to the next routine.
    owner->startRoutine(outer());
    owner->startRoutine(counting());
    world.runFrames(3);
    Log::setConsoleEnabled(true);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"~a"}));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "routine broke"));
}

// A failure deep in a chain of awaited routines ends every routine of the
// chain, however it fails: the chain's handle reads done and nothing after
// the awaits runs.
TEST_F(RoutineTest, AFailureEndsEveryRoutineAwaitingIt) {
    // The three cases fail at different points: in the body after a resume, in a later poll, and
    // while the wait is being set up inside startRoutine itself.
    struct Case {
        const char* what;
        std::function<bool()> condition;  // awaited by the innermost routine
        bool throwAfterFrame;
    };
    int polls = 0;
    const std::vector<Case> cases = {
        {"throws after a frame", [] { return true; }, true},
        {"condition throws when polled", [&polls] {
             // The call made when the wait begins brings polls to 1 and returns false. The one
             // from the first frame's pass brings it to 2 and throws.
             if (++polls > 1) throw std::runtime_error("condition broke");
             return false;
         }, false},
        {"condition throws when the wait begins", []() -> bool { throw std::runtime_error("condition broke"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        Log::setConsoleEnabled(false);
        polls = 0;
        log.clear();
        auto inner = [&c, this]() -> Routine {
            Noisy local{&log, "inner"};
            co_await waitUntil(c.condition);
            co_await nextFrame();
            if (c.throwAfterFrame) throw std::runtime_error("routine broke");
            log.push_back("inner continued");
        };
        auto middle = [&]() -> Routine {
            co_await inner();
            log.push_back("middle continued");
        };
        auto outer = [&]() -> Routine {
            co_await middle();
            log.push_back("outer continued");
        };
        RoutineHandle h = owner->startRoutine(outer());
        world.runFrames(4);
        Log::setConsoleEnabled(true);
        // The innermost local is released once, and neither awaiting routine gets past its
        // co_await.
        EXPECT_EQ(log, (std::vector<std::string>{"~inner"}));
        EXPECT_FALSE(h.isRunning());
        // The handle speaks only for the outermost routine, so this also rules out an inner one
        // left behind in the scheduler.
        EXPECT_EQ(world.routines().runningCount(), 0u);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "broke"));
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    Log::setConsoleEnabled(false);
    host->setActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // A refused start still returns a handle that can be asked for its state.
    RoutineHandle h = owner->startRoutine(body());
    Log::setConsoleEnabled(true);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "'Host' is inactive"));
}

TEST_F(RoutineTest, AnotherRoutinesHandleCanBeAwaited) {
    auto slow = []() -> Routine { co_await waitSeconds(0.5); };
    RoutineHandle first = owner->startRoutine(slow());
    bool done = false;
    auto waiter = [&]() -> Routine {
        co_await first;
        done = true;
    };
    owner->startRoutine(waiter());
    // 0.5 s is 30 frames, so the waiter goes on in the same pass in which the first routine
    // finishes, not one frame later.
    EXPECT_EQ(framesUntil(done), 30);
}

}  // namespace
