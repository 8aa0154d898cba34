/*
 * Checks where a tip bubble ends up when it is asked for a place near or beyond the canvas edge,
 * then the geometry and disabled-look helpers, and finally records a hint in flight. The bubble
 * works out its allowed area and its own size on activation, and SetWorldPosition uses both to
 * correct the requested centre. Activation must therefore come after the margins are set.
 */
#include "UtilsFixture.h"
#include "engine/ui/Image.h"
#include "ui/UITipsShow.h"
#include "prompts/UIUtils.h"
#include "ui/UIUtilsPlugin.h"

namespace utilstest {

// A 100 × 60 bubble on the 1080 × 1920 canvas (world units = canvas units here).
class TipsShowTest : public UtilsTest {
protected:
    UITipsShow* makeBubble(engine::Vector4 margins, engine::Vector2 offset = {0, 0}) {
        engine::GameObject* bubble = engine::GameObject::createUI("Bubble", canvas_);
        // Inactive while size, margins and offset are filled in, because the tests read the
        // allowed area right after activation with no further call.
        bubble->setActive(false);
        bubble->rectTransform()->setSizeDelta({100, 60});
        auto* tips = bubble->addComponent<UITipsShow>();
        tips->insideCanvasWorldRect = margins;
        tips->worldPositionOffset = offset;
        bubble->setActive(true);
        return tips;
    }
};

// The margins are left, bottom, right and top. With 10, 20, 30 and 40 the area starts at (10, 20),
// loses 10 + 30 = 40 in width and 20 + 40 = 60 in height, and so measures 1040 × 1860.
TEST_F(TipsShowTest, AllowedAreaIsTheCanvasLessTheMargins) {
    UITipsShow* tips = makeBubble({10, 20, 30, 40});
    EXPECT_FLOAT_EQ(tips->canvasWorldRect.x, 10);
    EXPECT_FLOAT_EQ(tips->canvasWorldRect.y, 20);
    EXPECT_FLOAT_EQ(tips->canvasWorldRect.width, 1080 - 40);
    EXPECT_FLOAT_EQ(tips->canvasWorldRect.height, 1920 - 60);
    EXPECT_FLOAT_EQ(tips->worldSize.x, 100);
    EXPECT_FLOAT_EQ(tips->worldSize.y, 60);
}

// The expected correction is half of what sticks out. Asked for x 1070, the right edge lies at
// 1120, 40 past 1080, so the centre moves back by 20 to 1050. Asked for y 0, the bottom edge lies
// at -30 and the centre moves up by 15.
TEST_F(TipsShowTest, BubblePlacement) {
    struct Case {
        const char* name;
        engine::Vector2 asked;
        engine::Vector2 placed;
    };
    // Allowed area: x 0..1080, y 0..1920.
    const Case cases[] = {
        {"inside stays", {500, 900}, {500, 900}},
        {"touching the right edge counts as inside", {1030, 900}, {1030, 900}},
        {"40 beyond the right edge: 20 further left", {1070, 900}, {1050, 900}},
        {"beyond the left edge", {10, 900}, {30, 900}},
        {"beyond top and bottom", {500, 1910}, {500, 1900}},
        {"beyond the bottom", {500, 0}, {500, 15}},
    };
    // One bubble serves all cases, so each result must follow from the requested position and not
    // from where the bubble was left before.
    UITipsShow* tips = makeBubble({0, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The z of 5 is passed in to show that it is dropped; the bubble stays at z 0.
        tips->SetWorldPosition({c.asked.x, c.asked.y, 5});
        const engine::Vector3 at = tips->rectTransform->position();
        EXPECT_FLOAT_EQ(at.x, c.placed.x);
        EXPECT_FLOAT_EQ(at.y, c.placed.y);
        EXPECT_FLOAT_EQ(at.z, 0);
    }
}

TEST_F(TipsShowTest, OffsetAndPivotAreHonoured) {
    UITipsShow* tips = makeBubble({0, 0, 0, 0}, {0, 80});
    // Changed after activation, so the pivot has to be read at the time of placing.
    tips->rectTransform->setPivot({0, 1});
    tips->SetWorldPosition({500, 900, 0});
    // Centre (500, 980); the pivot sits at the top-left corner.
    EXPECT_FLOAT_EQ(tips->rectTransform->position().x, 450);
    // The offset lifts the centre from 900 to 980. Half the bubble is 50 × 30, so its top-left
    // corner is at 500 - 50 = 450 and 980 + 30 = 1010, well inside the canvas.
    EXPECT_FLOAT_EQ(tips->rectTransform->position().y, 1010);
}

TEST_F(UtilsTest, PluginGeometryAndDisabledLook) {
    engine::Canvas* canvas = canvas_->getComponent<engine::Canvas>();
    const engine::Vector2 mid = UIUtilsPlugin::GetScreenPosToCanvasWorldPos(*canvas, {540, 960});
    EXPECT_FLOAT_EQ(mid.x, 540);
    EXPECT_FLOAT_EQ(mid.y, 960);

    engine::GameObject* panel = engine::GameObject::createUI("Panel", canvas_);
    // Different factors per axis reveal a mix-up: 100 × 2 gives 200 and 80 × 0.5 gives 40. The
    // world rectangle then starts half of that, 100 and 20, before the centre.
    panel->transform()->setLocalScale({2, 0.5f, 1});
    panel->rectTransform()->setSizeDelta({100, 80});
    const engine::Vector2 world = UIUtilsPlugin::GetUISizeToWorldSize(*panel->transform(), {100, 80});
    EXPECT_FLOAT_EQ(world.x, 200);
    EXPECT_FLOAT_EQ(world.y, 40);
    const engine::Rect rect = UIUtilsPlugin::GetUIWorldRect(*panel->rectTransform(), {100, 80});
    const engine::Vector3 centre = panel->rectTransform()->position();
    EXPECT_FLOAT_EQ(rect.x, centre.x - 100);
    EXPECT_FLOAT_EQ(rect.y, centre.y - 20);
    EXPECT_FLOAT_EQ(rect.width, 200);
    const engine::Vector2 screen = UIUtilsPlugin::GetRectTransformScreenPosition(*panel->rectTransform());
    EXPECT_FLOAT_EQ(screen.x, centre.x);

    auto* image = panel->addComponent<engine::Image>();
    image->setColor({1, 0, 0, 1});
    engine::GameObject* hidden = engine::GameObject::createUI("Hidden", panel);
    auto* hiddenImage = hidden->addComponent<engine::Image>();
    // The disabled look must reach inactive children too, or they would appear in normal colours
    // when shown later.
    hidden->setActive(false);
    UIUtilsPlugin::SetUIDisableStyle(*panel->transform(), false);
    for (engine::Image* graphic : {image, hiddenImage}) {
        EXPECT_FLOAT_EQ(graphic->color().r, 200.0f / 255);
        EXPECT_FLOAT_EQ(graphic->color().g, 200.0f / 255);
        EXPECT_FLOAT_EQ(graphic->color().a, 128.0f / 255);
    }
    UIUtilsPlugin::SetUIDisableStyle(*panel->transform(), true);
    EXPECT_FLOAT_EQ(hiddenImage->color().g, 1);
    EXPECT_FLOAT_EQ(image->color().a, 1);
}

// The hint marker in flight over a plain page, for docs/.
TEST_F(UtilsTest, HintFlightScreenshot) {
    engine::GameObject* page = engine::GameObject::createUI("Page", layer_);
    page->rectTransform()->setAnchorMin({0, 0});
    page->rectTransform()->setAnchorMax({1, 1});
    page->rectTransform()->setSizeDelta({0, 0});
    page->addComponent<engine::Image>()->setColor({1.0f, 0.93f, 0.95f, 1});
    UIUtils::ShowTipsEffect({300, 500, 0}, {760, 1400, 0});
    run(0.3);
    screenshot("effect-hint-flight.png");
    // The lookup with at throws if no marker was ever started. At 0.3 s the flight must still be
    // listed as in use and have risen above its starting height of 500.
    const auto& flights = UIEffectManager::Instance->usingEffectDic.at(UIUtils::TipsEffectPath);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_GT(flights.front()->rectTransform->position().y, 500);
}

}  // namespace utilstest
