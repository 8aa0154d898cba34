// Pictures of the three level screens on the real scenes (docs/: a pre-game
// page mid-typing, the level screen mid-wipe, the end-game screen), each
// checked for what it shows.
#include "LevelScreenFixture.h"

#include <cstdlib>

#include "engine/image/Texture2D.h"
#include "engine/render/PixelBuffer.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/screens/EndGameCanvas.h"
#include "gameplay/screens/PreGameCanvas.h"

using namespace level_test;

namespace {

const std::string Cafe = "Assets/AutoBundles/Pictures/Chapter/Level_01/cafe.png";
const std::string Blossom = "Assets/AutoBundles/Pictures/Chapter/Level_01/blossom.png";

struct Rgb {
    int r, g, b;
};
const Rgb Rose{240, 120, 150}, Plum{120, 72, 104}, White{255, 255, 255};

bool near(engine::Color32 c, Rgb want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}
// Pixels of the screen box [x0, x1) x [y0, y1) (bottom-left origin) near a colour.
int count(const engine::PixelBuffer& px, int x0, int y0, int x1, int y1, Rgb want, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += near(px.atScreen(x, y), want, tolerance);
    return n;
}
// Text strokes: darker than the light panels (`limit` per channel on average;
// typing text is still fading in, so lighter).
int darkPixels(const engine::PixelBuffer& px, int x0, int y0, int x1, int y1, int limit = 170) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c = px.atScreen(x, y);
            n += c.r + c.g + c.b < 3 * limit;
        }
    return n;
}

std::shared_ptr<BaseGamePlayData> story(const std::string& title, const std::string& picture) {
    auto r = std::make_shared<StroyGamePlayData>();
    r->titleText = title;
    r->contentText = "点击继续对话";
    r->chapterImage = engine::AssetReference(picture);
    return r;
}

}  // namespace

TEST_F(LevelScreenFixture, PreGamePageMidTyping) {
    bootToLobby();
    enter(0, SceneManager::PreGameScene, "PreGame");
    auto* screen = engine::GameObject::find("PreGameCanvas")->getComponent<PreGameCanvas>();
    const std::string full = scenes().totalGameData->oneGameDataArray[0].preGameData->levelInfoDataArray[0].content;
    ASSERT_TRUE(runUntil([&] { return screen->messageText->text().size() * 2 >= full.size(); }));
    engine::PixelBuffer typing = screenshot("level-pregame-typing.png");
    // The chapter badge (rose scallops round the digit) above the page.
    EXPECT_GT(count(typing, 380, 1480, 700, 1790, Rose, 40), 8000);
    // The page title in plum, and part of the text typed in the page.
    EXPECT_GT(darkPixels(typing, 240, 1190, 840, 1330), 2000);
    const int typed = darkPixels(typing, 140, 590, 940, 1130, 225);
    // The start button.
    EXPECT_GT(count(typing, 290, 210, 780, 330, Rose, 45), 20000);

    screen->startBtn->press();
    engine::PixelBuffer whole = screenshot("level-pregame-whole.png");
    const int all = darkPixels(whole, 140, 590, 940, 1130, 225);
    EXPECT_GT(typed, all / 4);
    EXPECT_LT(typed, all * 4 / 5);
}

TEST_F(LevelScreenFixture, InGameMidTransition) {
    bootToLobby();
    useRecords({story("街角咖啡馆", Cafe), story("樱花街道", Blossom)});
    enter(0, SceneManager::InGameScene, "InGame");
    InGameCanvas* c = canvas();
    ASSERT_NE(c, nullptr);
    world_->runFor(0.6);  // the instruction has faded in
    c->SetNextData();
    world_->runFor(0.15);
    ASSERT_TRUE(c->IsChapterTransitionRunning());
    engine::PixelBuffer px = screenshot("level-ingame-transition.png");

    // The 1064 x 1064 picture sits in the middle of the 1080 x 1920 screen at
    // one screen pixel per picture pixel: the wipe has revealed the new one on
    // the left and still shows the old one on the right.
    auto& catalogue = engine::AssetCatalogue::global();
    auto cafeHandle = catalogue.loadAsset<engine::Texture2D>(Cafe);
    auto blossomHandle = catalogue.loadAsset<engine::Texture2D>(Blossom);
    auto cafe = cafeHandle.waitForCompletion();
    auto blossom = blossomHandle.waitForCompletion();
    const int left = (1080 - 1064) / 2, bottom = (1920 - 1064) / 2;
    auto at = [&](const engine::Texture2D& picture, int x, int y) { return picture.getPixel(x - left, y - bottom); };
    auto matches = [&](const engine::Texture2D& picture, int x) {
        int n = 0, total = 0;
        for (int y = bottom + 20; y < bottom + 1064; y += 40, ++total) {
            const engine::Color32 want = at(picture, x, y);
            n += near(px.atScreen(x, y), {want.r, want.g, want.b}, 12);
        }
        return static_cast<double>(n) / total;
    };
    int differing = 0;
    for (int y = bottom + 20; y < bottom + 1064; y += 40) {
        const engine::Color32 a = at(*cafe, 30, y), b = at(*blossom, 30, y);
        differing += !near(a, {b.r, b.g, b.b}, 12);
    }
    ASSERT_GT(differing, 10);  // the two pictures tell apart at the left edge
    EXPECT_GT(matches(*blossom, 30), 0.9);
    EXPECT_GT(matches(*cafe, 1050), 0.9);
    cafeHandle.release();
    blossomHandle.release();
    // The title bar with the new record's title and the settings button.
    EXPECT_GT(darkPixels(px, 300, 1760, 780, 1860), 1500);
    EXPECT_GT(count(px, 60, 1740, 170, 1850, Rgb{214, 86, 122}, 45), 800);
}

TEST_F(LevelScreenFixture, EndGameScreen) {
    bootToLobby();
    enter(0, SceneManager::EndGameScene, "EndGame");
    world_->runFor(0.3);
    engine::PixelBuffer px = screenshot("level-endgame.png");
    // The rose ribbon with the first text in white, the panel with the
    // second text in plum, the rose continue button with its white label.
    EXPECT_GT(count(px, 250, 1480, 830, 1620, Rose, 45), 30000);
    EXPECT_GT(count(px, 350, 1500, 730, 1620, White, 10), 1000);
    EXPECT_GT(darkPixels(px, 160, 760, 920, 1180), 3000);
    EXPECT_GT(count(px, 280, 230, 440, 360, Rose, 45), 12000);
    EXPECT_GT(count(px, 440, 250, 640, 340, White, 10), 800);
    // The hidden second button leaves the background there (no lilac frame).
    EXPECT_LT(count(px, 300, 430, 780, 550, Rgb{236, 226, 250}, 6) +
                  count(px, 300, 430, 780, 550, Rgb{210, 190, 232}, 6), 200);
}
