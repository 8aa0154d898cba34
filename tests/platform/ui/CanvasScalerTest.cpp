/*
 * Checks how a root canvas is scaled and laid out for a given screen size. The first tests feed
 * plain numbers to the static factor function; the later ones build a world, set the screen size,
 * add a canvas and a scaler and read back the factor, the rect and world positions. For a root
 * canvas, canvas size times factor equals screen size, so world coordinates stay in screen pixels.
 * Some reads follow the setters directly, while a screen change or a disabled scaler is checked
 * after a frame has run.
 */
#include <cmath>

#include "UiFixture.h"

using namespace engine;
using namespace uitest;

namespace {

struct ScalerCase {
    Vector2 screen;
    float match;
    float expected;
};

// Match 0 takes the width ratio, match 1 the height ratio, and values between blend them as
// powers: width ratio to (1 - match) times height ratio to match. For 1080 x 2400 the ratios are 1
// and 1.25, so 0.5 gives sqrt(1.25) = 1.118034, not the average 1.125. Equal ratios, as for 540 x
// 960, make the match irrelevant.
TEST(UiCanvasScaler, MatchWidthOrHeightFactorsForThePortraitReference) {
    const Vector2 reference{1080, 1920};
    const ScalerCase cases[] = {
        {{1080, 1920}, 0, 1},          {{1080, 1920}, 0.5f, 1},       {{1080, 1920}, 1, 1},
        {{1080, 2400}, 0, 1},          {{1080, 2400}, 1, 1.25f},      {{1080, 2400}, 0.5f, 1.118034f},
        {{1440, 1920}, 0, 4.0f / 3},   {{1440, 1920}, 1, 1},          {{1440, 1920}, 0.5f, 1.1547005f},
        {{1440, 2560}, 0, 4.0f / 3},   {{1440, 2560}, 0.5f, 4.0f / 3}, {{1440, 2560}, 1, 4.0f / 3},
        {{540, 960}, 0.25f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::matchWidthOrHeightFactor(c.screen, reference, c.match), c.expected, 1e-5)
            << c.screen.x << "x" << c.screen.y << " m=" << c.match;
    // Outside [0, 1] the match is clamped.
    EXPECT_NEAR(CanvasScaler::matchWidthOrHeightFactor({1080, 2400}, reference, 3), 1.25f, 1e-6);
}

TEST(UiCanvasScaler, CodeBuiltPanelReference) {
    // 540 x 960 with match 0.5 on a 1080 x 2400 screen: sqrt(2 x 2.5).
    EXPECT_NEAR(CanvasScaler::matchWidthOrHeightFactor({1080, 2400}, {540, 960}, 0.5f), std::sqrt(5.0f), 1e-5);
}

TEST(UiCanvasScaler, DefaultsOfANewScaler) {
    World world;
    // The screen has the size expected of the default reference, so both ratios are 1, and so is
    // the factor.
    ScopedScreenSize screen({800, 600});
    GameObject* go = GameObject::createUI("Canvas");
    go->addComponent<Canvas>();
    auto* scaler = go->addComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), (Vector2{800, 600}));
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
    EXPECT_EQ(scaler->referencePixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(go->getComponent<Canvas>()->scaleFactor(), 1);
}

struct PlacementCase {
    Vector2 screen;
    float match;
    float s;
    // The screen divided by s: 1080 x 2400 at 1.25 gives 864 x 1920.
    Vector2 canvasSize;
};

TEST(UiCanvas, RootCanvasCoversTheScreenAndWorldIsScreenPixels) {
    const PlacementCase cases[] = {
        {{1080, 2400}, 0, 1, {1080, 2400}},
        {{1080, 2400}, 1, 1.25f, {864, 1920}},
        {{1440, 2560}, 0.5f, 4.0f / 3, {1080, 1920}},
    };
    for (const auto& c : cases) {
        World world;
        ScopedScreenSize screen(c.screen);
        GameObject* go = GameObject::createUI("Canvas");
        go->addComponent<Canvas>();
        auto* scaler = go->addComponent<CanvasScaler>();
        scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(c.match);
        // No frame is run before these reads, so the canvas must be up to date as soon as the
        // setters return.
        RectTransform* rt = go->rectTransform();
        EXPECT_NEAR(go->getComponent<Canvas>()->scaleFactor(), c.s, 1e-5);
        EXPECT_NEAR(rt->rect().width, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(rt->rect().height, c.canvasSize.y, 1e-2);
        EXPECT_EQ(rt->pivot(), (Vector2{0.5f, 0.5f}));
        EXPECT_NEAR(rt->localScale().x, c.s, 1e-5);
        EXPECT_NEAR(rt->position().x, c.screen.x / 2, 1e-3);
        EXPECT_NEAR(rt->position().y, c.screen.y / 2, 1e-3);

        // A child in the top-right corner of the canvas sits at the screen's top-right.
        GameObject* child = GameObject::createUI("Corner", go);
        RectTransform* crt = child->rectTransform();
        // Anchors and pivot at (1, 1) pin the child's own top-right corner to that of the canvas.
        // Corner 2 is the top-right one, corner 0 the bottom-left.
        crt->setAnchorMin({1, 1});
        crt->setAnchorMax({1, 1});
        crt->setPivot({1, 1});
        crt->setSizeDelta({100, 50});
        const auto corners = crt->getWorldCorners();
        EXPECT_NEAR(corners[2].x, c.screen.x, 1e-2);
        EXPECT_NEAR(corners[2].y, c.screen.y, 1e-2);
        EXPECT_NEAR(corners[2].x - corners[0].x, 100 * c.s, 1e-2);  // canvas units scale to pixels
    }
}

TEST(UiCanvas, ScreenSizeChangeTakesEffectWithinAFrame) {
    World world;
    UIScreen::setSize(Vector2{1080, 1920});
    GameObject* go = GameObject::createUI("Canvas");
    go->addComponent<Canvas>();
    auto* scaler = go->addComponent<CanvasScaler>();
    // No scale mode is set in this test, so the 1.25 below also needs a new scaler to scale with
    // the screen by default.
    scaler->setReferenceResolution({1080, 1920});
    scaler->setMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(go->getComponent<Canvas>()->scaleFactor(), 1);
    UIScreen::setSize(Vector2{1080, 2400});
    world.runFrame();
    EXPECT_FLOAT_EQ(go->getComponent<Canvas>()->scaleFactor(), 1.25f);
    EXPECT_NEAR(go->rectTransform()->rect().width, 864, 1e-3);
    EXPECT_NEAR(go->rectTransform()->position().y, 1200, 1e-3);
    // The size was set through a static call, not through the world, so it is cleared here to keep
    // it from reaching other tests.
    UIScreen::setSize(std::nullopt);
}

TEST(UiCanvas, ConstantPixelSizeAndDisabledScaler) {
    World world;
    ScopedScreenSize screen({1000, 500});
    GameObject* go = GameObject::createUI("Canvas");
    auto* canvas = go->addComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);  // no scaler
    EXPECT_NEAR(go->rectTransform()->rect().width, 1000, 1e-3);
    auto* scaler = go->addComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->setScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_NEAR(go->rectTransform()->rect().width, 500, 1e-3);
    // With the scaler off the factor falls back to 1, so 1000 pixels are 1000 units again.
    scaler->setEnabled(false);
    world.runFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_NEAR(go->rectTransform()->rect().width, 1000, 1e-3);
}

TEST(UiCanvas, NestedCanvasReportsItsRootAndSortingCanvas) {
    World world;
    ScopedScreenSize screen({400, 300});
    Canvas* root = makeCanvas("Root", 3);
    GameObject* panel = makeUI("Panel", root->gameObject(), {0, 0}, {100, 100});
    auto* nested = panel->addComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_EQ(nested->effectiveSortingOrder(), 3);
    // A nested canvas is not moved over the screen.
    EXPECT_NEAR(panel->rectTransform()->rect().width, 100, 1e-4);
    // Without the override the nested canvas reports its root's order, 3; with it, its own.
    nested->setOverrideSorting(true);
    nested->setSortingOrder(9);
    EXPECT_EQ(nested->effectiveSortingOrder(), 9);
}

}  // namespace
