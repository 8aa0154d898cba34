// Pictures of what the simulated SDK shows, drawn headless: the rewarded
// video overlay mid-play and the banner strip at the bottom edge. Written
// into the test's own folder, and to docs/ with VELMORA_WRITE_DOCS=1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AdsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/controls/Button.h"

namespace {

void save(AdsWorld& ads, const TempFolder& folder, const std::string& name) {
    engine::UIRenderer::of(ads.world()).drawFrame();
    ads.app()->renderer().saveScreenshotPng(folder.file(name));
    if (const char* write = std::getenv("VELMORA_WRITE_DOCS"); write && std::string(write) == "1")
        ads.app()->renderer().saveScreenshotPng(std::string(VELMORA_SOURCE_DIR) + "/docs/" + name);
}

bool near(engine::Color32 c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Pixels in the box (screen coordinates, bottom-left origin) that differ from `background`.
int drawnIn(const engine::PixelBuffer& p, int x0, int y0, int x1, int y1, engine::Color32 background) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!near(p.atScreen(x, y), background.r, background.g, background.b, 20)) ++n;
    return n;
}

TEST(GroMoreScreenshots, RewardedVideoOverlayAndBannerStrip) {
    TempFolder folder{"velmora_ads_shots"};
    AdsWorld ads(AdsWorld::Options().drawn());
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.manager()->ShowBannerAd({});
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->isShowingBanner; }, 3));
    ads.requestReward(std::pair<std::string, int>("体力", 20));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->rewardAdShown; }, 30));
    ads.runFor(6);  // skipping is offered from 5 s on
    save(ads, folder, "ads-reward-video.png");

    const engine::PixelBuffer video = ads.app()->renderer().readPixels();
    ASSERT_EQ(video.width, 1080);
    ASSERT_EQ(video.height, 1920);
    // The overlay covers the whole screen, the banner included.
    for (auto [x, y] : {std::pair{3, 3}, {1076, 3}, {540, 40}, {3, 1000}})
        EXPECT_TRUE(near(video.atScreen(x, y), 22, 26, 46)) << x << "," << y;
    // The picture: sky, sun, sea.
    const int sceneW = 972, sceneH = sceneW * 9 / 16, sceneX = 54, sceneY = 864;
    EXPECT_TRUE(near(video.atScreen(sceneX + 40, sceneY + sceneH - 20), 255, 138, 128));               // sky
    EXPECT_TRUE(near(video.atScreen(sceneX + sceneW / 2, sceneY + sceneH / 2 + 40), 255, 236, 160));  // sun
    EXPECT_TRUE(near(video.atScreen(sceneX + sceneW / 2 - sceneW * 0.095, sceneY + sceneH / 2 + 80), 255, 138, 128));  // round
    EXPECT_TRUE(near(video.atScreen(sceneX + sceneW - 40, sceneY + 40), 70, 120, 190));                   // sea
    // The title names the reward; the countdown and the skip button are drawn.
    auto* countdown = engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo/Countdown/Label", false);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getComponent<engine::Text>()->text(), "9 秒");
    auto* title = engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo/Title/Label", false);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), "激励视频 · 体力 ×20");
    const engine::Color32 bg{22, 26, 46, 255};
    const int top = 1920 - 115 - 20;  // the buttons' row
    EXPECT_GT(drawnIn(video, 30, top, 230, top + 96, bg), 1000);       // skip button with its label
    EXPECT_GT(drawnIn(video, 1080 - 260, top, 1050, top + 96, bg), 1000);  // countdown box
    EXPECT_GT(drawnIn(video, 100, sceneY - 230, 980, sceneY - 80, bg), 500);  // title text

    // Skip, close: the video goes, the banner strip shows at the bottom edge.
    engine::GameObject* skip = engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo/Skip", false);
    ASSERT_NE(skip, nullptr);
    skip->getComponent<engine::Button>()->press();
    engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo/Close", false)->getComponent<engine::Button>()->press();
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 2));
    EXPECT_EQ(ads.answers[0].result, CallBackType::Skip);
    ads.runFor(0.2);
    save(ads, folder, "ads-banner.png");
    const engine::PixelBuffer banner = ads.app()->renderer().readPixels();
    EXPECT_TRUE(near(banner.atScreen(540, 10), 255, 246, 232) || near(banner.atScreen(540, 160), 255, 246, 232));
    EXPECT_TRUE(near(banner.atScreen(10, 85), 255, 150, 110));  // the accent at its left end
    EXPECT_TRUE(near(banner.atScreen(76, 85), 255, 236, 160));  // its icon
    EXPECT_TRUE(near(banner.atScreen(1000, 165), 255, 246, 232));  // full width, 170 px high
    EXPECT_FALSE(near(banner.atScreen(1000, 175), 255, 246, 232));
    EXPECT_FALSE(near(banner.atScreen(540, 1000), 22, 26, 46));  // no overlay left above it
    EXPECT_GT(drawnIn(banner, 200, 20, 800, 150, {255, 246, 232, 255}), 500);  // its text
}

}  // namespace
