/*
 * Builds a headless application and checks that running its world moves tweens on virtual time,
 * and that Application::current() follows the object's lifetime.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;

TEST(Application, HeadlessFramesDriveTweensAndAudioOnVirtualTime) {
    ApplicationOptions o;
    o.headless = true;
    o.screenWidth = 108;
    o.screenHeight = 192;
    Application app(o);
    EXPECT_EQ(Application::current(), &app);
    EXPECT_TRUE(app.renderer().headless());
    EXPECT_EQ(app.audio().backendKind(), AudioBackendKind::Silent);

    float value = 0;
    Tweens::to<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
    app.world().runFor(0.5);
    // Linear easing gives half the value at half the time; the tolerance allows for whole frames.
    EXPECT_NEAR(value, 0.5f, 0.02f);
    // 0.5 + 0.6 = 1.1 seconds passes the tween's end, and the value stops at exactly 1.
    app.world().runFor(0.6);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_NEAR(Time::unscaledTime(), 1.1, 0.02);
}

TEST(Application, RestoresThePreviousCurrent) {
    ApplicationOptions o;
    o.headless = true;
    o.screenWidth = 64;
    o.screenHeight = 64;
    {
        Application app(o);
    }
    EXPECT_EQ(Application::current(), nullptr);
}
