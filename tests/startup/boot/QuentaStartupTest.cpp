/*
 * Drives the consent gate routine against a simulated Java bridge, either with a scripted list of
 * states or with the modes of the desktop bridge. A test starts the routine on a host component,
 * runs frames if the gate is meant to wait, then compares the allowed flag, the quit request, the
 * log lines and the order in which Java handles were released. In each test the bridge is declared
 * before the world, so the world and its routine are destroyed while their bridge is still there.
 */
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "startup/DesktopQuentaBridge.h"

namespace {

// The handles in release order, the bridge class first because it is obtained last. A run that
// ends in any way after getting all three must give this list.
const std::vector<std::string> kReverseRelease = {"class:com.quietfern.platform.ZorvQuentaBridge",
                                                  "object:DesktopActivity", "class:engine.platform.Player"};

// Keeps the gate's own lines, those with the tag at position 0, so that messages from other code
// do not upset the comparison.
std::vector<std::string> gateLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (auto& line : log.texts())
        if (line.rfind("ZORV_QNTA", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace

TEST(QuentaStartup, PendingPollsOncePerFrameSilentlyUntilAllowed) {
    ScopedSimulatedBridge scoped;
    ScriptedGate gate;
    // Answers 0 to 39 keep the gate waiting and answer 40 lets it through. The first poll happens
    // in startRoutine and reads answer 0, so frame n reads answer n and the fortieth frame ends
    // the wait.
    gate.answers.assign(40, 0);
    gate.answers[17] = 5;  // any value other than 1 and 2 keeps waiting
    gate.answers.push_back(1);
    gate.defineIn(*scoped.bridge);
    // Comes after gate as well, since the scripted methods hold a pointer to it and must not be
    // polled once it is gone.
    engine::World world;
    auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
    engine::LogCapture log;

    engine::RoutineHandle routine = host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
    EXPECT_EQ(gate.beginCalls, 1);
    EXPECT_EQ(gate.stateCalls, 1);  // first poll in the same step as begin
    for (int frame = 1; frame <= 39; ++frame) {
        world.runFrame();
        ASSERT_EQ(gate.stateCalls, frame + 1) << "frame " << frame;
        ASSERT_TRUE(routine.isRunning());
    }
    EXPECT_TRUE(log.texts().empty());
    EXPECT_FALSE(QuentaStartup::IsAllowed);
    EXPECT_TRUE(scoped.bridge->releaseLog().empty());

    world.runFrame();
    EXPECT_TRUE(routine.isDone());
    EXPECT_TRUE(QuentaStartup::IsAllowed);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"ZORV_QNTA GAMEPLAY_ALLOWED"});
    EXPECT_EQ(scoped.bridge->releaseLog(), kReverseRelease);
    EXPECT_FALSE(world.quitRequested());
}

TEST(QuentaStartup, AllowedInTheFirstPollEndsWithoutAFrame) {
    ScopedSimulatedBridge scoped;
    DesktopQuentaBridge::Define(*scoped.bridge);
    engine::World world;
    auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
    // The flag is static and may still be true from another test, which would make the check below
    // pass without the gate's doing.
    QuentaStartup::IsAllowed = false;
    engine::LogCapture log;
    engine::RoutineHandle routine = host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
    EXPECT_TRUE(routine.isDone());
    EXPECT_TRUE(QuentaStartup::IsAllowed);
    EXPECT_EQ(gateLines(log), std::vector<std::string>{"ZORV_QNTA GAMEPLAY_ALLOWED"});
    EXPECT_EQ(scoped.bridge->releaseLog(), kReverseRelease);
    EXPECT_TRUE(scoped.bridge->liveRefs().empty());
}

// The desktop bridge's modes and what the gate makes of them.
TEST(QuentaStartup, DesktopModesEndInTheirOutcome) {
    struct Case {
        const char* mode;
        bool allowed;
        bool quit;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"allowed", true, false, {"ZORV_QNTA GAMEPLAY_ALLOWED"}},
        {"stopped", false, true, {"ZORV_QNTA STARTUP_STOPPED"}},
        {"throw-begin", false, true, {"ZORV_QNTA STARTUP_BRIDGE_FAILED java.lang.IllegalStateException"}},
        {"throw-state",
         false,
         true,
         {"ZORV_QNTA STARTUP_STATE_FAILED java.lang.IllegalStateException", "ZORV_QNTA STARTUP_STOPPED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine::ScopedSetting mode(DesktopQuentaBridge::ModeSetting, c.mode);
        ScopedSimulatedBridge scoped;
        DesktopQuentaBridge::Define(*scoped.bridge);
        engine::World world;
        auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
        engine::LogCapture log;
        engine::RoutineHandle routine = host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
        EXPECT_TRUE(routine.isDone());
        // The allowed case comes first and leaves the flag true, and nothing in the loop clears
        // it, so the false results after it show that the gate clears it itself.
        EXPECT_EQ(QuentaStartup::IsAllowed, c.allowed);
        EXPECT_EQ(world.quitRequested(), c.quit);
        EXPECT_EQ(gateLines(log), c.lines);
        EXPECT_EQ(scoped.bridge->releaseLog(), kReverseRelease);
        auto errors = log.texts(engine::LogLevel::Error);
        auto warnings = log.texts(engine::LogLevel::Warning);
        // A failed state read is logged as an error and then treated as a stop, which adds a
        // warning. A failed begin ends with its own line and no stop warning.
        if (std::string(c.mode) == "throw-state") {
            EXPECT_EQ(errors.size(), 1u);
            EXPECT_EQ(warnings.size(), 1u);
        }
        if (std::string(c.mode) == "throw-begin") {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

TEST(QuentaStartup, PendingForEverAndUnknownModeStops) {
    {
        engine::ScopedSetting mode(DesktopQuentaBridge::ModeSetting, "pending");
        ScopedSimulatedBridge scoped;
        DesktopQuentaBridge::Define(*scoped.bridge);
        engine::World world;
        auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
        engine::RoutineHandle routine = host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
        // Ten seconds' worth of frames at 60 a second, to show that waiting has no time limit
        // within that span.
        world.runFrames(600);
        EXPECT_TRUE(routine.isRunning());
        EXPECT_FALSE(QuentaStartup::IsAllowed);
    }
    engine::ScopedSetting mode(DesktopQuentaBridge::ModeSetting, "maybe");
    ScopedSimulatedBridge scoped;
    DesktopQuentaBridge::Define(*scoped.bridge);
    engine::World world;
    auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
    engine::LogCapture log;
    host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "platform.storeGate: unknown value \"maybe\""));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "ZORV_QNTA STARTUP_STOPPED"));
    EXPECT_TRUE(world.quitRequested());
}

TEST(QuentaStartup, AbandonedRoutineReleasesHandlesInReverseOrder) {
    ScopedSimulatedBridge scoped;
    // With no answers scripted, each poll returns 0.
    ScriptedGate gate;  // pending for ever
    gate.defineIn(*scoped.bridge);
    engine::World world;
    auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
    host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
    world.runFrames(3);
    EXPECT_EQ(scoped.bridge->liveRefs().size(), 3u);
    // Destroying the host ends the suspended routine, and its handles must be released on that
    // path too, not just when it runs to its end.
    world.destroyImmediate(host->gameObject());
    EXPECT_EQ(scoped.bridge->releaseLog(), kReverseRelease);
    EXPECT_TRUE(scoped.bridge->liveRefs().empty());
}

TEST(QuentaStartup, MissingBridgeClassCountsAsFailedBegin) {
    ScopedSimulatedBridge scoped;  // no ZorvQuentaBridge defined
    engine::World world;
    auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
    engine::LogCapture log;
    host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
    EXPECT_EQ(gateLines(log), std::vector<std::string>{"ZORV_QNTA STARTUP_BRIDGE_FAILED java.lang.ClassNotFoundException"});
    EXPECT_TRUE(world.quitRequested());
    // The class lookup itself failed, so there is no bridge handle to release, but the two
    // obtained before it still are.
    EXPECT_EQ(scoped.bridge->releaseLog(),
              (std::vector<std::string>{"object:DesktopActivity", "class:engine.platform.Player"}));
}
