/*
 * Drives World frame by frame and checks the order of the passes, the clocks, the application
 * notifications and the handling of errors in hooks. Hooks and components append to local vectors,
 * so the sequence of strings is the evidence. Components reach those vectors through raw pointers
 * that must be set before the first frame or notification. The static Time functions report the
 * values of the world that the test has just stepped.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(FrameLoop, HooksRunInPassOrderAfterEachPassOwnWork) {
    World world;
    std::vector<std::string> order;
    // Registered in scrambled order, so the expected sequence can only come from the passes
    // themselves.
    for (FramePass p : {FramePass::Draw, FramePass::Tween, FramePass::Input, FramePass::Destruction,
                        FramePass::BeginFrame, FramePass::Layout, FramePass::LateUpdate, FramePass::Routines})
        world.addPassHook(p, [&order, p] { order.push_back(framePassName(p)); });
    struct Updater : Component {
        std::vector<std::string>* order;
        void update() override { order->push_back("update"); }
        void lateUpdate() override { order->push_back("late"); }
    };
    GameObject::create("U")->addComponent<Updater>()->order = &order;
    world.runFrame();
    // The component's "late" stands before the hook's "LateUpdate", which shows that a hook
    // follows its pass's own work. No hook is registered for the update pass, so only the
    // component reports there.
    EXPECT_EQ(order, (std::vector<std::string>{"BeginFrame", "Input", "update", "Routines", "Tween", "late",
                                               "LateUpdate", "Destruction", "Layout", "Draw"}));
    int id = world.addPassHook(FramePass::Input, [&order] { order.push_back("extra"); });
    world.removePassHook(id);
    order.clear();
    world.runFrame();
    EXPECT_EQ(std::count(order.begin(), order.end(), "extra"), 0);
}

TEST(FrameLoop, ClocksScaleAndCapTheDelta) {
    World world;
    struct Row {
        double scale, delta, gameDelta, unscaledDelta;
    };
    // The delta is capped at 1/3 s first and scaled afterwards: with scale 2 and a delta of 1.0,
    // unscaled time advances by 1/3 and game time by 2/3. Scale 0 freezes game time while unscaled
    // time still moves by 0.1.
    for (Row r : {Row{1, 0.1, 0.1, 0.1}, Row{0.5, 0.1, 0.05, 0.1}, Row{0, 0.1, 0, 0.1}, Row{1, 2.0, 1.0 / 3, 1.0 / 3},
                  Row{2, 1.0, 2.0 / 3, 1.0 / 3}}) {
        world.clock().setTimeScale(r.scale);
        // The clocks keep running from row to row, so each row compares differences with these
        // earlier readings instead of absolute times.
        double real = world.clock().realtimeSinceStartup();
        double game = Time::time();
        world.runFrame(r.delta);
        EXPECT_NEAR(Time::deltaTime(), r.gameDelta, 1e-12);
        EXPECT_NEAR(Time::unscaledDeltaTime(), r.unscaledDelta, 1e-12);
        EXPECT_NEAR(Time::time() - game, r.gameDelta, 1e-12);
        EXPECT_NEAR(Time::realtimeSinceStartup() - real, r.delta, 1e-12) << "real time is not capped";
    }
    EXPECT_EQ(Time::frameCount(), 5u);
    world.setTargetFrameRate(30);
    double before = Time::unscaledTime();
    world.clock().setTimeScale(1);
    // Without an argument the frame advances by the target interval, here 1/30 s, which is below
    // the cap.
    world.runFrame();
    EXPECT_NEAR(Time::unscaledTime() - before, 1.0 / 30, 1e-12);
}

TEST(FrameLoop, QuitAndPauseNotifications) {
    World world;
    struct App : Component {
        std::vector<std::string>* log;
        void onApplicationQuit() override { log->push_back("quit"); }
        void onApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
        void onApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
        void update() override {
            log->push_back("update");
            // Quitting in the middle of the update does not cut the component off: its "quit"
            // callback follows "update" within the same runFrame().
            World::current()->quit();
        }
    };
    std::vector<std::string> log;
    GameObject::create("App")->addComponent<App>()->log = &log;
    int listened = 0;
    world.addQuitListener([&] { ++listened; });
    // Both notifications arrive before the first frame, so "pause" and "blur" precede "update" in
    // the log.
    world.notifyPause(true);
    world.notifyFocus(false);
    world.runFrame();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "update", "quit"}));
    EXPECT_EQ(listened, 1);
    world.run();  // returns at once once quit was requested
    EXPECT_EQ(listened, 1);
}

TEST(FrameLoop, ExceptionsInHooksAreLogged) {
    World world;
    LogCapture log;
    // Keeps the expected error off the console while the capture still receives it. The setting is
    // static, so it has to be switched back for the tests that follow.
    Log::setConsoleEnabled(false);
    bool later = false;
    world.addPassHook(FramePass::Tween, [] { throw std::runtime_error("hook failed"); });
    // Shares the pass with the throwing hook and is registered after it, so it runs only if the
    // exception is contained per hook.
    world.addPassHook(FramePass::Tween, [&] { later = true; });
    world.runFrame();
    Log::setConsoleEnabled(true);
    EXPECT_TRUE(later);
    EXPECT_TRUE(log.contains(LogLevel::Error, "hook failed"));
}

}  // namespace
