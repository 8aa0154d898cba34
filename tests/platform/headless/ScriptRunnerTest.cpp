/*
 * Runs short scripts through ScriptRunner against a fake host and checks the exit code, the
 * printed text and the frames used. The fake's frame counter is its only clock: virtual time, the
 * appearance of objects and the quit request all derive from it, so results do not depend on the
 * machine's speed. The later tests check how set-time ties the process-wide wall clock to that
 * virtual time. Tests that set the clock must put it back, or later tests would read the changed
 * time.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/base/WallClock.h"
#include "engine/headless/ScriptRunner.h"

using namespace engine;
using namespace engine::headless;

namespace {

// A world of named objects that appear after a number of frames.
class FakeHost : public RunnerHost {
public:
    int frames = 0;
    // A negative value means the game does not ask to quit.
    int quitAtFrame = -1;
    std::string scene = "Start";
    // Keys are in formatPath form, so a name with a space would have to be quoted here.
    std::map<std::string, int> appearsAtFrame;  // path -> frame
    std::map<std::string, std::string> texts;

    void runFrame() override {
        ++frames;
        // Logged once per host, as the counter reaches 3, to give expect-log something that
        // depends on the frames run.
        if (frames == 3) Log::info("frame three");
    }
    double frameSeconds() const override { return 1.0 / 60; }
    // Multiplying the count, instead of adding up frame times, keeps rounding errors from building
    // up over long waits.
    double virtualSeconds() const override { return frames * frameSeconds(); }
    // Stays true once the frame is reached, so a runner that checks only after several frames
    // still sees it.
    bool quitRequested() const override { return quitAtFrame >= 0 && frames >= quitAtFrame; }
    std::string activeSceneName() const override { return scene; }
    std::vector<SelectorMatch> matches(const Selector& sel) const override {
        auto it = appearsAtFrame.find(formatPath(sel.plainPath()));
        // An unlisted path matches nothing, which is different from a listed object whose frame
        // has not come: that one is returned as inactive.
        if (!sel.isPlainPath() || it == appearsAtFrame.end()) return {};
        return {{it->first, frames >= it->second}};
    }
    // An empty result means no problem; otherwise the text is the reason. Missing is tested before
    // inactive, so the first match is read only when there is one.
    std::optional<std::string> problemSelectingOne(const Selector& sel, bool requireActive) const override {
        auto m = matches(sel);
        if (m.empty()) return formatPath(sel.plainPath()) + " is missing";
        if (requireActive && !m[0].active) return formatPath(sel.plainPath()) + " is inactive";
        return std::nullopt;
    }
    std::optional<std::string> textAt(const Selector& sel) const override {
        auto it = texts.find(formatPath(sel.plainPath()));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::string dump(const Selector*) const override { return "Root [active]\n"; }
    // Reports unsupported so that the table below can reach that exit code; the other actions just
    // succeed.
    ActionResult tap(const Selector&) override { return ActionResult::unsupported("tap"); }
    ActionResult tapAt(double, double) override { return ActionResult::done(); }
    ActionResult drag(const Selector&, double, double) override { return ActionResult::done(); }
    ActionResult longPress(const Selector&, double) override { return ActionResult::done(); }
    ActionResult swipe(const Selector&, double, double, double) override { return ActionResult::done(); }
    ActionResult type(const std::string&) override { return ActionResult::done(); }
    ActionResult screenshot(const std::string&) override { return ActionResult::done(); }
};

// Parses and runs one script on the given host. The host keeps its frame count between calls, so a
// second script continues where the first stopped.
int play(FakeHost& host, const std::string& script, std::string* output = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRunner runner(host, out, "");
    int code = runner.run(parseScript(in, "t.script"));
    if (output) *output = out.str();
    return code;
}

}  // namespace

TEST(ScriptRunner, WaitsOnVirtualTimeInWholeFrames) {
    FakeHost host;
    EXPECT_EQ(play(host, "wait 0.5\nframes 2\nwait 0\nquit\nwait 100\n"), kExitOk);
    // Half a second is 30 frames, two more make 32, and a wait of 0 adds none. The quit ends the
    // run before the last wait, which would have added 6000.
    EXPECT_EQ(host.frames, 32);
}

TEST(ScriptRunner, ExpectationsTable) {
    struct Row {
        const char* script;
        int code;
        const char* printed;
    };
    // Popup becomes active at frame 40: a limit of 1 s allows 60 frames and finds it, 0.5 s allows
    // 30 and does not. The screenshot row fails although the fake reports success, so the refusal
    // comes from the runner.
    const Row rows[] = {
        {"expect-scene Start\n", kExitOk, "step 1: expect-scene Start"},
        {"expect-scene Lobby\n", kExitExpectationFailed, "the active scene is \"Start\""},
        {"wait-for Canvas/Popup 1\nexpect-active Canvas/Popup\n", kExitOk, "step 2"},
        {"wait-for Canvas/Popup 0.5\n", kExitExpectationFailed, "is inactive after 0.5 s"},
        {"expect-active Canvas/Nothing\n", kExitExpectationFailed, "Canvas/Nothing is missing"},
        {"expect-text Canvas/Title 你好\n", kExitOk, ""},
        {"expect-text Canvas/Title 再见\n", kExitExpectationFailed, "the text reads \"你好\""},
        {"expect-text Canvas/Popup x\n", kExitExpectationFailed, "has no text"},
        {"frames 3\nexpect-log frame three\n", kExitOk, ""},
        {"frames 2\nexpect-log frame three\n", kExitExpectationFailed, "no log line contains"},
        {"tap Canvas/Popup\nexpect-scene Start\n", kExitUnsupported, "not supported yet: tap"},
        {"screenshot x\n", kExitExpectationFailed, "no --screenshots folder"},
        {"dump\n", kExitOk, "Root [active]"},
    };
    for (const auto& r : rows) {
        // A new host per row restarts the frame count. Log lines are not tied to a host: the row
        // with two frames follows one that did log the text, so it passes only if the runner
        // ignores lines from earlier runs.
        FakeHost host;
        host.appearsAtFrame = {{"Canvas/Popup", 40}, {"Canvas/Title", 0}};
        host.texts = {{"Canvas/Title", "你好"}};
        std::string out;
        EXPECT_EQ(play(host, r.script, &out), r.code) << r.script << out;
        EXPECT_NE(out.find(r.printed), std::string::npos) << r.script << out;
    }
}

TEST(ScriptRunner, GameQuitEndsTheRunWithSuccess) {
    FakeHost host;
    host.quitAtFrame = 10;
    std::string out;
    // The wait would take 300 frames and the scene check would fail, so success shows that the
    // quit cut the wait short and skipped the check.
    EXPECT_EQ(play(host, "wait 5\nexpect-scene Lobby\n", &out), kExitOk);
    EXPECT_EQ(host.frames, 10);
    EXPECT_NE(out.find("the application quit"), std::string::npos);
}

// A tap runs frames of its own (press, release); when one of them makes the
// game quit, no later step runs on the quitting program.
TEST(ScriptRunner, QuitDuringATapEndsTheRunBeforeTheNextStep) {
    // Its tap goes through runFrame twice, so the quit request at frame 1 arises inside the action
    // and not in a frame the runner asked for.
    struct TappingHost : FakeHost {
        ActionResult tapAt(double, double) override {
            runFrame();
            runFrame();
            return ActionResult::done();
        }
    } host;
    host.quitAtFrame = 1;
    std::string out;
    EXPECT_EQ(play(host, "tap-at 10 10\ntap-at 20 20\nexpect-scene Lobby\n", &out), kExitOk) << out;
    // One tap accounts for both frames; a second tap would have made it four.
    EXPECT_EQ(host.frames, 2);
    EXPECT_EQ(out.find("step 2:"), std::string::npos) << out;
    EXPECT_NE(out.find("the application quit"), std::string::npos) << out;
}

TEST(ScriptRunner, SetTimeMovesTheWallClock) {
    FakeHost host;
    EXPECT_EQ(play(host, "set-time 2026-12-18T09:00:00+08:00\n"), kExitOk);
    EXPECT_EQ(WallClock::instance().nowUtcMs(), 1797555600000LL);
    EXPECT_EQ(WallClock::instance().utcOffsetSecondsNow(), 8 * 3600);
    // The clock is shared by the whole process, so time and zone are both handed back to the
    // system.
    WallClock::instance().useSystemTime();
    WallClock::instance().useSystemTimeZone();
}

TEST(ScriptRunner, AfterSetTimeTheWallClockRunsWithVirtualTime) {
    FakeHost host;
    const int64_t set = 1797555600000LL;  // 2026-12-18T09:00:00+08:00
    // 600 s at 60 fps is 36 000 frames of 1/60 s: exactly ten minutes, no drift.
    EXPECT_EQ(play(host, "set-time 2026-12-18T09:00:00+08:00\nwait 600\n"), kExitOk);
    EXPECT_EQ(WallClock::instance().nowUtcMs(), set + 600000);
    // A second set-time starts again from its own instant.
    EXPECT_EQ(play(host, "set-time 2026-12-18T09:00:00+08:00\nframes 3\nset-time 2026-12-18T09:00:00+08:00\nframes 6\n"),
              kExitOk);
    // Six frames after the second set-time are 6/60 s = 100 ms. The three frames before it must
    // not count, or the result would be 150.
    EXPECT_EQ(WallClock::instance().nowUtcMs(), set + 100);
    WallClock::instance().useSystemTime();
    WallClock::instance().useSystemTimeZone();
}

TEST(ScriptRunner, FramesRunInsideATapMoveTheWallClockToo) {
    // A press and a release frame per tap, as the real host runs them.
    struct TappingHost : FakeHost {
        ActionResult tapAt(double, double) override {
            // The counter moves without a runFrame call, so the runner can learn of these frames
            // only from virtualSeconds(). Counting its own frames would give 1000 ms below.
            frames += 2;
            return ActionResult::done();
        }
    } host;
    const int64_t set = 1797555600000LL;
    EXPECT_EQ(play(host, "frames 5\nset-time 2026-12-18T09:00:00+08:00\ntap-at 1 1\ntap-at 2 2\nwait 1\n"), kExitOk);
    // 4 tap frames and 60 waited ones since the set instant: 64/60 s.
    EXPECT_EQ(WallClock::instance().nowUtcMs(), set + 1067);
    WallClock::instance().useSystemTime();
    WallClock::instance().useSystemTimeZone();
}

TEST(ScriptRunner, WithoutSetTimeTheWallClockIsLeftAlone) {
    FakeHost host;
    ScopedManualClock clock(1000);
    EXPECT_EQ(play(host, "wait 10\n"), kExitOk);
    // Ten seconds of virtual time pass, yet the manual clock still reads its starting value; a
    // runner that moved it would give 11000.
    EXPECT_EQ(WallClock::instance().nowUtcMs(), 1000);
}
