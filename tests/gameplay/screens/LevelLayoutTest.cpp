// The three level screens on a taller screen with a notch: every control
// stays inside the safe area, and the chapter picture keeps its size and
// centre (the spot layouts are placed on the canvas centre).
#include "LevelScreenFixture.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/UIScreen.h"

using namespace level_test;

namespace {

// One screen shape to test. The values stay text because they are handed straight to ScopedSetting
// as setting values.
struct Screen {
    const char* width;
    const char* height;
    const char* notch;
};

// The settings are data members, so they are in place when the test object is constructed.
// GoogleTest calls SetUp only after that, and SetUp builds the application from the settings.
class LevelLayoutTest : public LevelScreenFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // Set before the application opens its screen.
    engine::ScopedSetting width_{"display.screenWidth", GetParam().width};
    engine::ScopedSetting height_{"display.screenHeight", GetParam().height};
    engine::ScopedSetting notch_{"display.notchInset", GetParam().notch};

    struct Box {
        float x0, y0, x1, y1;
    };
    static Box box(const std::string& path) {
        engine::GameObject* o = engine::GameObject::findInScenes(path, true);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        // Corners 0 and 2 are diagonally opposite, lower left and upper right, so they alone give
        // the box.
        auto c = o->rectTransform()->getWorldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // Inside the screen minus the notch at the top.
    void expectInsideSafeArea(const std::string& path) {
        SCOPED_TRACE(path);
        const Box b = box(path);
        const engine::Rect safe = engine::UIScreen::safeArea();
        EXPECT_GE(b.x0, safe.xMin() - 0.5f);
        EXPECT_GE(b.y0, safe.yMin() - 0.5f);
        EXPECT_LE(b.x1, safe.xMax() + 0.5f);
        EXPECT_LE(b.y1, safe.yMax() + 0.5f);
        // A missing object yields an all-zero box, which could pass the four edge checks; the
        // minimum width also catches a control that has collapsed.
        EXPECT_GT(b.x1 - b.x0, 50.0f);
    }
};

}  // namespace

TEST_P(LevelLayoutTest, ControlsStayInsideTheSafeAreaAndThePictureKeepsItsPlace) {
    bootToLobby();
    world_->runFrames(2);
    const engine::Vector2 screen = engine::UIScreen::size();
    // On the 1440 wide screen the scale is 1440 / 1080 = 1.333, so the 1064 unit picture should
    // measure about 1418.7 pixels.
    const float scale = screen.x / 1080.0f;  // the canvases match the width
    ASSERT_LT(engine::UIScreen::safeArea().yMax(), screen.y + 0.5f);

    enter(0, SceneManager::PreGameScene, "PreGame");
    world_->runFrames(2);
    for (const char* path : {"PreGameCanvas/SafeArea/ChapterBadge", "PreGameCanvas/SafeArea/PagePanel",
                             "PreGameCanvas/SafeArea/StartBtn"})
        expectInsideSafeArea(path);

    enter(0, SceneManager::InGameScene, "InGame");
    world_->runFrames(2);
    for (const char* path : {"InGameCanvas/SafeArea/TopBar", "InGameCanvas/SafeArea/TopBar/SettingBtn",
                             "InGameCanvas/SafeArea/ContentBar", "InGameCanvas/SafeArea/ChildPanel"})
        expectInsideSafeArea(path);
    // The picture is a child of the canvas and not of SafeArea, so a notch must not shift it: at
    // 2400 high with a 110 notch its centre stays at 1200, not at the safe area's 1145.
    const Box picture = box("InGameCanvas/ChapterRawImage");
    EXPECT_NEAR(picture.x1 - picture.x0, 1064 * scale, 1);
    EXPECT_NEAR(picture.y1 - picture.y0, 1064 * scale, 1);
    EXPECT_NEAR((picture.y0 + picture.y1) / 2, screen.y / 2, 1);

    enter(0, SceneManager::EndGameScene, "EndGame");
    world_->runFrames(2);
    for (const char* path : {"EndGameCanvas/SafeArea/Ribbon", "EndGameCanvas/SafeArea/TextPanel",
                             "EndGameCanvas/SafeArea/NormalBtn"})
        expectInsideSafeArea(path);
}

// Only the last case has a scale other than 1, and only the last two have a notch.
INSTANTIATE_TEST_SUITE_P(Screens, LevelLayoutTest,
                         ::testing::Values(Screen{"1080", "1920", "0"}, Screen{"1080", "2400", "0"},
                                           Screen{"1080", "2400", "110"}, Screen{"1440", "2560", "96"}));
