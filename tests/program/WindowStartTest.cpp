// A window start as the program makes it, on SDL's dummy video driver: the
// window and its drawing device are made while the boot pauses, so their
// cost overlaps the pause. Nothing is drawn before them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "GameSetup.h"
#include "engine/app/Application.h"
#include "engine/base/Settings.h"
#include "engine/core/FrameStats.h"
#include "engine/render/RenderError.h"
#include "engine/ui/UIRenderer.h"
#include "persistence/LocalSaveStore.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

// Each test starts from a fresh game process with a real Application whose device is put off. The
// members rely on their order: data_ has to exist before dataDir_ reads its path, and both
// settings are in place before SetUp makes the application.
class WindowStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameprocess::startFresh();
        velmora::registerGameComponents();
        // The marks are process-wide, so one left from an earlier run would make pauseBegan() true
        // before this boot has paused.
        engine::FrameStats::global().clear();
        engine::ApplicationOptions options;
        options.deferDevice = true;
        try {
            app_ = std::make_unique<engine::Application>(options);
        } catch (const engine::RenderError& e) {
            GTEST_SKIP() << "no window available: " << e.what();
        }
        velmora::installSceneSource(app_->world());
        engine::UIRenderer::of(app_->world()).attachRenderer(&app_->renderer());
        velmora::makeDrawingDeviceDuringBootPause(*app_);
    }
    // A skip in SetUp leaves out the test body but not TearDown, so app_ can still be empty here.
    void TearDown() override { gameprocess::endRun(app_); }

    // One frame paced as the window's loop paces them (60 a second).
    void frame() {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        app_->world().runFrame();
    }
    bool pauseBegan() const { return engine::FrameStats::global().marks().count("bootPauseBegan") > 0; }

    TempFolder data_{"velmora_window_start"};
    engine::ScopedSetting dataDir_{LocalSaveStore::DataDirSetting, data_.path().string()};
    engine::ScopedSetting audio_{"audio.backend", "silent"};
    std::unique_ptr<engine::Application> app_;
};

TEST_F(WindowStartTest, TheDrawingDeviceIsMadeInTheFrameAfterTheBootsPauseBegins) {
    velmora::loadStartScene(app_->world());
    engine::Renderer& renderer = app_->renderer();
    EXPECT_FALSE(renderer.deviceReady());
    // At 16 ms or more a frame, 120 frames give the boot about two seconds to reach its pause. The
    // check in the loop excuses the frame in which the pause begins, and in the earlier ones
    // neither device nor window may exist.
    for (int i = 0; i < 120 && !pauseBegan(); ++i) {
        frame();
        ASSERT_TRUE(pauseBegan() || (!renderer.deviceReady() && !renderer.window())) << "made before the pause, frame " << i;
    }
    ASSERT_TRUE(pauseBegan());
    EXPECT_FALSE(renderer.deviceReady());
    EXPECT_EQ(renderer.window(), nullptr) << "the window opens with its device";
    EXPECT_EQ(renderer.framesDrawn(), 0) << "nothing is drawn without the device";
    // A single frame after the pause began has to be enough, for the device, the window and the
    // first drawing alike.
    frame();
    ASSERT_TRUE(renderer.deviceReady());
    EXPECT_NE(renderer.window(), nullptr);
    EXPECT_GE(renderer.framesDrawn(), 1) << "the frame that made it draws the start scene";
    EXPECT_FALSE(engine::FrameStats::global().marks().count("bootPauseEnded")) << "made inside the pause";

    for (int i = 0; i < 300 && !gameprocess::settledIn(app_->world(), "Lobby"); ++i) frame();
    ASSERT_TRUE(gameprocess::settledIn(app_->world(), "Lobby"));
    frame();
    // The lobby is in the window's frame: more than one colour in it.
    const engine::PixelBuffer shown = renderer.readPixels();
    const engine::Color32 corner = shown.atScreen(0, 0);
    int differing = 0;
    // Samples a grid of points 37 pixels apart and counts those that differ from the corner. A
    // 1280 by 720 buffer, for example, would give 35 times 20, or 700 points.
    for (int y = 0; y < shown.height; y += 37)
        for (int x = 0; x < shown.width; x += 37) {
            const engine::Color32 p = shown.atScreen(x, y);
            differing += p.r != corner.r || p.g != corner.g || p.b != corner.b;
        }
    EXPECT_GT(differing, 100);
}

TEST_F(WindowStartTest, WithoutABootPauseTheDeviceComesAfterASecond) {
    // No start scene: nothing ever pauses. Frames as fast as they come.
    const auto asked = std::chrono::steady_clock::now();
    engine::Renderer& renderer = app_->renderer();
    for (int i = 0; i < 5000 && !renderer.deviceReady(); ++i) {
        // The time is read before the frame runs, so a device made in the very frame that crosses
        // the limit is not taken for an early one.
        const bool early = std::chrono::steady_clock::now() - asked <
                           std::chrono::duration<double>(velmora::SecondsBeforeDrawingDevice);
        app_->world().runFrame();
        if (early) {
            ASSERT_FALSE(renderer.deviceReady()) << "made before the time, frame " << i;
        }
        // The millisecond of sleep makes the 5000 rounds last at least five seconds, which leaves
        // room for the wait to run out.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(renderer.deviceReady());
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::duration<double>(velmora::SecondsBeforeDrawingDevice));
}

}  // namespace
