// The level carousel on the real lobby scene: where it opens, the left and
// right buttons, drags onto an end slot, and the squeeze of the side items.
#include <cmath>

#include "LobbyFixture.h"
#include "ui/ScaleModifier.h"

using namespace lobbytest;

namespace {

int snappedItem(LobbyCanvas& lobby) { return lobby.snapList->snappedItemIndex(); }

}  // namespace

TEST_F(NineLevelLobbyTest, OpensOnTheCurrentLevelInTheCentre) {
    for (int cur : {0, 3, 8}) {
        SCOPED_TRACE(cur);
        enterLobby(cur);
        EXPECT_EQ(snappedItem(lobby()), cur + 1);
        EXPECT_EQ(titleText(), "关卡" + std::to_string(cur));
        // Centred: the item's centre is the viewport's centre.
        engine::RectTransform* view = lobby().scrollRect->viewRect();
        auto vc = view->getWorldCorners();
        auto ic = itemOfLevel(cur)->gameObject()->rectTransform()->getWorldCorners();
        EXPECT_NEAR((ic[0].x + ic[2].x) / 2, (vc[0].x + vc[2].x) / 2, 0.5);
        // The viewport holds three items: the neighbours and the centre are shown.
        EXPECT_NE(itemOfLevel(cur - 1), nullptr);
        EXPECT_NE(itemOfLevel(cur + 1), nullptr);
    }
}

TEST_F(NineLevelLobbyTest, LeftAndRightButtonsStepOneLevelAndStopAtTheEnds) {
    enterLobby(8);
    tap(widget("RightBtn"));
    world_->runFor(1);
    EXPECT_EQ(snappedItem(lobby()), 9);  // the last level stays
    for (int expected = 8; expected >= 1; --expected) {
        tap(widget("LeftBtn"));
        world_->runFor(1);
        ASSERT_EQ(snappedItem(lobby()), expected);
        EXPECT_EQ(titleText(), "关卡" + std::to_string(expected - 1));
    }
    tap(widget("LeftBtn"));
    world_->runFor(1);
    EXPECT_EQ(snappedItem(lobby()), 1);  // the first level stays; the end slot is never reached by buttons
    tap(widget("RightBtn"));
    world_->runFor(1);
    EXPECT_EQ(snappedItem(lobby()), 2);
}

TEST_F(NineLevelLobbyTest, AnEndSlotSnappedByADragChangesNothingAndLeftStepsBack) {
    enterLobby(8, 100);
    const std::string title = titleText();
    const std::string badge = costText();
    // Dragged well past the last level: the list rests on the empty end slot.
    drag(widget("ScrollView"), {-900, 1115});
    world_->runFor(3);
    ASSERT_EQ(snappedItem(lobby()), 10);
    EXPECT_EQ(titleText(), title);
    EXPECT_EQ(costText(), badge);
    engine::SnapCarouselItem* end = lobby().snapList->shownItemByIndex(10);
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->gameObject()->findByPath("Scale/Level")->activeSelf());
    EXPECT_FALSE(end->gameObject()->findByPath("Scale/Lock")->activeSelf());

    tap(widget("StartBtn"));
    world_->runFrames(3);
    EXPECT_FALSE(scenes().IsSceneChangeInProgress);
    EXPECT_EQ(toasts(), std::vector<std::string>{});
    EXPECT_EQ(confirmText(), "");
    EXPECT_EQ(strength(), 100);

    tap(widget("LeftBtn"));
    world_->runFor(1);
    EXPECT_EQ(snappedItem(lobby()), 9);
    EXPECT_EQ(titleText(), "关卡8");
}

TEST(LobbyScrollItemSqueeze, FactorsAtTheCentreTheNeighboursAndBetween) {
    const LobbyScrollItem::LobbyScrollItemData slots{100, 400, 700};
    struct Case {
        float x;
        float left, right, scaleX, scaleY;
    };
    const Case cases[] = {
        {400, 1, 1, 1, 1},            // centre
        {700, 0.9f, 1, 0.66f, 0.83f},  // right neighbour: the edge facing the centre is shorter
        {100, 1, 0.9f, 0.66f, 0.83f},  // left neighbour
        {550, 0.95f, 1, 0.83f, 0.915f},
        {250, 1, 0.95f, 0.83f, 0.915f},
        {1300, 0.9f, 1, 0.66f, 0.83f},  // beyond a neighbour: clamped
        {-500, 1, 0.9f, 0.66f, 0.83f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto s = LobbyScrollItem::SqueezeAt(slots, c.x);
        EXPECT_NEAR(s.leftScale, c.left, 1e-5);
        EXPECT_NEAR(s.rightScale, c.right, 1e-5);
        EXPECT_NEAR(s.contentScale.x, c.scaleX, 1e-5);
        EXPECT_NEAR(s.contentScale.y, c.scaleY, 1e-5);
        EXPECT_EQ(s.contentScale.z, 1);
    }
    // Slots that coincide (0 / 0) give a ratio that is not a number; it counts
    // as 1, so an item in the only slot is not squeezed, and one beyond it fully.
    auto flat = LobbyScrollItem::SqueezeAt({400, 400, 400}, 400);
    EXPECT_EQ(flat.rightScale, 1.0f);
    EXPECT_EQ(flat.contentScale.x, 1.0f);
    EXPECT_NEAR(LobbyScrollItem::SqueezeAt({400, 400, 400}, 401).contentScale.x, 0.66f, 1e-5);
}

TEST_F(NineLevelLobbyTest, SideItemsAreSqueezedOnScreen) {
    enterLobby(4);
    auto scaleOf = [&](int level) { return itemOfLevel(level)->gameObject()->child(0)->transform()->localScale(); };
    EXPECT_NEAR(scaleOf(4).x, 1, 1e-4);
    EXPECT_NEAR(scaleOf(5).x, 0.66, 1e-4);
    EXPECT_NEAR(scaleOf(5).y, 0.83, 1e-4);
    EXPECT_NEAR(scaleOf(3).x, 0.66, 1e-4);
    // Every graphic of a side item, inactive ones included, is squeezed on its centre-facing edge.
    auto modifiers = itemOfLevel(5)->gameObject()->getComponentsInChildren<ScaleModifier>(true);
    ASSERT_GE(modifiers.size(), 5u);
    for (ScaleModifier* m : modifiers) {
        EXPECT_NEAR(m->leftScale, 0.9, 1e-4);
        EXPECT_NEAR(m->rightScale, 1, 1e-4);
    }
    // Half way to the next slot both items are half squeezed.
    lobby().snapList->movePanelToItemIndex(4, -lobby().levelItemWidth / 2);
    world_->runFrame();
    EXPECT_NEAR(scaleOf(4).x, 0.83, 1e-3);
    EXPECT_NEAR(scaleOf(5).x, 0.83, 1e-3);
}

namespace {

// A 1440 x 2560 screen: the canvas keeps 1080 x 1920 units at a scale of 4/3,
// so world positions (screen pixels) differ from canvas units.
class WideLobbyTest : public LobbyTest {
protected:
    WideLobbyTest() : LobbyTest(9) {
        screenWidth_ = 1440;
        screenHeight_ = 2560;
    }
};

}  // namespace

TEST_F(WideLobbyTest, CentreAndSqueezeHoldOnAScaledCanvas) {
    enterLobby(5);
    auto corners = itemOfLevel(5)->gameObject()->rectTransform()->getWorldCorners();
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 720, 0.5);  // the screen's centre
    EXPECT_NEAR(corners[2].x - corners[0].x, 540 * 4.0f / 3.0f, 0.5);
    auto scaleOf = [&](int level) { return itemOfLevel(level)->gameObject()->child(0)->transform()->localScale(); };
    EXPECT_NEAR(scaleOf(5).x, 1, 1e-4);
    EXPECT_NEAR(scaleOf(4).x, 0.66, 1e-4);
    EXPECT_NEAR(scaleOf(6).y, 0.83, 1e-4);
    EXPECT_EQ(costText(), "免费");  // level 5 costs nothing
    // The buttons reach the list on this screen too.
    tap(widget("LeftBtn"));
    world_->runFor(1);
    EXPECT_EQ(lobby().SnappedLevelIndex(), 4);
    EXPECT_EQ(titleText(), "关卡4");
}
