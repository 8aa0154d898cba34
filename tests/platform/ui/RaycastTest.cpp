#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using namespace uitest;

namespace {

// A filter that refuses the left half of the screen; asked even when disabled.
class LeftHalfRefuser : public Component, public RaycastFilter {
public:
    bool isRaycastLocationValid(Vector2 p) const override {
        ++asked;
        return p.x >= 200;
    }
    mutable int asked = 0;
};

std::vector<std::string> hitNames(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    return names;
}

using UiRaycast = UiTest;

TEST_F(UiRaycast, PaddingShrinksOrGrowsTheAcceptedArea) {
    Image* img = makeImage("Target", root, {0, 0}, {100, 100});  // screen x 150..250
    struct Case {
        Vector4 padding;
        Vector2 point;
        bool hit;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {150, 150}, true},          // minimum edge inside
        {{0, 0, 0, 0}, {250, 150}, false},         // maximum edge outside
        {{0, 0, 0, 0}, {249.9f, 150}, true},
        {{10, 0, 0, 0}, {155, 150}, false},        // positive left padding shrinks
        {{10, 0, 0, 0}, {161, 150}, true},
        {{0, 0, 0, 20}, {200, 195}, false},        // top padding: y max 200 - 20 = 180 -> 100 + 80
        {{0, 0, 0, 20}, {200, 175}, true},
        {{-11.24f, -11.24f, -11.24f, -11.24f}, {139, 150}, true},  // grows to ~122.5 wide
        {{-11.24f, -11.24f, -11.24f, -11.24f}, {261, 150}, true},
        {{-11.24f, -11.24f, -11.24f, -11.24f}, {262, 150}, false},
        {{-11.24f, -11.24f, -11.24f, -11.24f}, {200, 89}, true},
        {{-11.24f, -11.24f, -11.24f, -11.24f}, {200, 88}, false},
    };
    for (const auto& c : cases) {
        img->setRaycastPadding(c.padding);
        EXPECT_EQ(!raycastAll(c.point).empty(), c.hit)
            << "padding (" << c.padding.x << "," << c.padding.y << "," << c.padding.z << "," << c.padding.w
            << ") at (" << c.point.x << "," << c.point.y << ")";
    }
}

TEST_F(UiRaycast, PaddingIsInTheGraphicsOwnRotatedAndScaledSpace) {
    Image* img = makeImage("Turned", root, {0, 0}, {100, 20});
    img->rectTransform()->setLocalRotation(90);  // now 20 wide, 100 tall on screen
    EXPECT_FALSE(raycastAll({200, 190}).empty());
    EXPECT_TRUE(raycastAll({240, 150}).empty());
    img->rectTransform()->setLocalScale({2, 2, 1});  // 40 x 200 on screen
    EXPECT_FALSE(raycastAll({200, 240}).empty());
    EXPECT_FALSE(raycastAll({219, 150}).empty());
    EXPECT_TRUE(raycastAll({221, 150}).empty());
    img->setRaycastPadding({10, 0, 0, 0});  // local left = 10 units -> 20 pixels, at the bottom after the turn
    EXPECT_TRUE(raycastAll({200, 55}).empty());
    EXPECT_FALSE(raycastAll({200, 75}).empty());
}

TEST_F(UiRaycast, TransparentGraphicsCatchTapsButNonTargetsDoNot) {
    Image* below = makeImage("Below", root, {0, 0}, {100, 100});
    Image* glass = makeImage("Glass", root, {0, 0}, {100, 100});
    glass->setColor({1, 1, 1, 0});
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Glass", "Below"}));
    glass->setRaycastTarget(false);
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Below"}));
    below->setEnabled(false);
    EXPECT_TRUE(raycastAll({200, 150}).empty());
    below->setEnabled(true);
    below->gameObject()->setActive(false);
    EXPECT_TRUE(raycastAll({200, 150}).empty());
}

TEST_F(UiRaycast, FiltersOnTheObjectAndItsAncestors) {
    GameObject* panel = makeUI("Panel", root, {0, 0}, {300, 200});
    auto* filter = panel->addComponent<LeftHalfRefuser>();
    makeImage("Child", panel, {0, 0}, {300, 200});
    EXPECT_EQ(hitNames(raycastAll({250, 150})), (std::vector<std::string>{"Child"}));
    EXPECT_TRUE(raycastAll({100, 150}).empty());
    // A refused graphic blocks nothing: an image underneath in another canvas is hit.
    Canvas* back = makeCanvas("Back", -1);
    makeImage("BackImage", back->gameObject(), {0, 0}, {300, 200});
    EXPECT_EQ(hitNames(raycastAll({100, 150})), (std::vector<std::string>{"BackImage"}));
    // Custom filters are asked even while disabled.
    filter->setEnabled(false);
    filter->asked = 0;
    EXPECT_EQ(hitNames(raycastAll({100, 150})), (std::vector<std::string>{"BackImage"}));
    EXPECT_GT(filter->asked, 0);
}

TEST_F(UiRaycast, FilterWalkStopsAfterAnOverridingCanvas) {
    GameObject* outer = makeUI("Outer", root, {0, 0}, {300, 200});
    auto* filter = outer->addComponent<LeftHalfRefuser>();
    GameObject* popup = makeUI("Popup", outer, {0, 0}, {300, 200});
    auto* nested = popup->addComponent<Canvas>();
    popup->addComponent<GraphicRaycaster>();
    makeImage("Item", popup, {0, 0}, {300, 200});
    EXPECT_TRUE(raycastAll({100, 150}).empty());  // inline canvas: outer filter applies
    nested->setOverrideSorting(true);
    filter->asked = 0;
    EXPECT_EQ(hitNames(raycastAll({100, 150})), (std::vector<std::string>{"Item"}));
    EXPECT_EQ(filter->asked, 0);
}

TEST_F(UiRaycast, GroupsThatDoNotBlockLetTapsThrough) {
    makeImage("Under", root, {0, 0}, {100, 100});
    GameObject* panel = makeUI("Panel", root, {0, 0}, {100, 100});
    auto* group = panel->addComponent<CanvasGroup>();
    GameObject* inner = makeUI("Inner", panel, {0, 0}, {100, 100});
    inner->addComponent<Image>();
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Inner", "Under"}));
    group->setAlpha(0);  // alpha 0 alone does not stop raycasts
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Inner", "Under"}));
    group->setBlocksRaycasts(false);
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Under"}));
    EXPECT_FALSE(CanvasGroup::groupsBlockRaycasts(*inner));
    // A disabled group is skipped.
    group->setEnabled(false);
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Inner", "Under"}));
    group->setEnabled(true);
    // A group below that ignores its parents ends the walk: the outer
    // group's refusal no longer applies to what is under it.
    auto* innerGroup = inner->addComponent<CanvasGroup>();
    innerGroup->setIgnoreParentGroups(true);
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Inner", "Under"}));
    EXPECT_TRUE(CanvasGroup::groupsBlockRaycasts(*inner));
}

TEST_F(UiRaycast, ClipCullsOutsideAndAcceptsOnlyInside) {
    GameObject* viewport = makeUI("Viewport", root, {0, 0}, {100, 100});  // screen 150..250
    viewport->addComponent<RectMask2D>();
    Image* inside = makeImage("Partly", viewport, {60, 0}, {80, 40});    // x 220..300: partly inside
    Image* outside = makeImage("Outside", viewport, {120, 0}, {20, 20});  // x 310..330: culled
    Image* behind = makeImage("Behind", root, {80, 0}, {200, 100});      // x 180..380, unclipped
    behind->gameObject()->setAsFirstSibling();                          // drawn under the viewport
    EXPECT_EQ(hitNames(raycastAll({230, 150})), (std::vector<std::string>{"Partly", "Behind"}));
    // The part of "Partly" outside the clip accepts nothing.
    EXPECT_EQ(hitNames(raycastAll({270, 150})), (std::vector<std::string>{"Behind"}));
    EXPECT_EQ(hitNames(raycastAll({320, 150})), (std::vector<std::string>{"Behind"}));
    EXPECT_TRUE(outside->culled());
    EXPECT_FALSE(inside->culled());
    EXPECT_EQ(outside->depth(), -1);
    // A disabled clip accepts everything and culls nothing.
    viewport->getComponent<RectMask2D>()->setEnabled(false);
    EXPECT_EQ(hitNames(raycastAll({320, 150})), (std::vector<std::string>{"Outside", "Behind"}));
    EXPECT_FALSE(outside->culled());
}

TEST_F(UiRaycast, NestedClipsIntersect) {
    GameObject* a = makeUI("A", root, {0, 0}, {200, 100});  // 100..300
    a->addComponent<RectMask2D>();
    GameObject* b = makeUI("B", a, {50, 0}, {200, 100});  // 150..350, clip 150..300
    b->addComponent<RectMask2D>();
    Image* img = makeImage("Img", b, {0, 0}, {400, 100});
    EXPECT_TRUE(raycastAll({140, 150}).empty());
    EXPECT_FALSE(raycastAll({160, 150}).empty());
    EXPECT_FALSE(raycastAll({290, 150}).empty());
    EXPECT_TRUE(raycastAll({310, 150}).empty());
    // Moved entirely into the area outside A but inside B: culled.
    img->rectTransform()->setAnchoredPosition({170, 0});
    img->rectTransform()->setSizeDelta({20, 20});  // 320..340
    raycastAll({330, 150});
    EXPECT_TRUE(img->culled());
}

TEST_F(UiRaycast, ClipAppliesToANestedCanvasThatSortsOnItsOwn) {
    // The filter walk stops at the overriding canvas, but the clip still cuts
    // what it draws: taps on the cut-off part must not reach it either.
    GameObject* viewport = makeUI("Viewport", root, {0, 0}, {100, 100});  // screen 150..250
    viewport->addComponent<RectMask2D>();
    GameObject* popup = makeUI("Popup", viewport, {0, 0}, {100, 100});
    auto* nested = popup->addComponent<Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingOrder(1);
    popup->addComponent<GraphicRaycaster>();
    Image* wide = makeImage("Wide", popup, {60, 0}, {80, 40});  // x 220..300: partly inside
    Image* behind = makeImage("Behind", root, {80, 0}, {200, 100});  // x 180..380, unclipped
    behind->gameObject()->setAsFirstSibling();
    EXPECT_EQ(hitNames(raycastAll({230, 150})), (std::vector<std::string>{"Wide", "Behind"}));
    EXPECT_EQ(hitNames(raycastAll({270, 150})), (std::vector<std::string>{"Behind"}));
    EXPECT_FALSE(wide->culled());
    // A disabled clip cuts nothing.
    viewport->getComponent<RectMask2D>()->setEnabled(false);
    EXPECT_EQ(hitNames(raycastAll({270, 150})), (std::vector<std::string>{"Wide", "Behind"}));
}

TEST_F(UiRaycast, TopmostFirstAcrossSortOrdersAndSiblings) {
    Canvas* top = makeCanvas("Top", 5);
    Canvas* bottom = makeCanvas("Bottom", -2);
    makeImage("RootFirst", root, {0, 0}, {100, 100});
    GameObject* parent = makeUI("RootSecond", root, {0, 0}, {100, 100});
    parent->addComponent<Image>();
    makeImage("RootSecondChild", parent, {0, 0}, {100, 100});
    makeImage("TopImage", top->gameObject(), {0, 0}, {100, 100});
    makeImage("BottomImage", bottom->gameObject(), {0, 0}, {100, 100});
    auto hits = raycastAll({200, 150});
    EXPECT_EQ(hitNames(hits),
              (std::vector<std::string>{"TopImage", "RootSecondChild", "RootSecond", "RootFirst", "BottomImage"}));
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[1].sortingOrder, 0);
    EXPECT_EQ(hits[1].depth, 2);
    EXPECT_EQ(hits[3].depth, 0);
    EXPECT_EQ(hits[4].sortingOrder, -2);
    EXPECT_EQ(hits[1].screenPosition, (Vector2{200, 150}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GT(hits[i - 1].drawOrder, hits[i].drawOrder);
    // Moving an object to the front of its siblings changes the order.
    root->findChild("RootFirst")->setAsLastSibling();
    EXPECT_EQ(hitNames(raycastAll({200, 150}))[1], "RootFirst");
    // Raising the bottom canvas above the top one.
    bottom->setSortingOrder(10);
    EXPECT_EQ(hitNames(raycastAll({200, 150}))[0], "BottomImage");
}

TEST_F(UiRaycast, RootCanvasesOfEqualSortOrderStackInEnablingOrder) {
    // The engine's tie rule: the canvas enabled last is drawn last, on top.
    Canvas* first = makeCanvas("First", 2);
    Canvas* second = makeCanvas("Second", 2);
    makeImage("FirstImage", first->gameObject(), {0, 0}, {100, 100});
    makeImage("SecondImage", second->gameObject(), {0, 0}, {100, 100});
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"SecondImage", "FirstImage"}));
    first->gameObject()->setActive(false);
    first->gameObject()->setActive(true);
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"FirstImage", "SecondImage"}));
    second->setEnabled(false);
    second->setEnabled(true);
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"SecondImage", "FirstImage"}));
}

TEST_F(UiRaycast, OverridingNestedCanvasSortsOnItsOwn) {
    Canvas* high = makeCanvas("High", 3);
    makeImage("HighImage", high->gameObject(), {0, 0}, {100, 100});
    GameObject* popup = makeUI("Popup", root, {0, 0}, {100, 100});
    auto* nested = popup->addComponent<Canvas>();
    popup->addComponent<Image>();
    EXPECT_EQ(hitNames(raycastAll({200, 150}))[0], "HighImage");
    nested->setOverrideSorting(true);
    nested->setSortingOrder(4);
    // Without a raycaster of its own the nested canvas takes no taps.
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"HighImage"}));
    popup->addComponent<GraphicRaycaster>();
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Popup", "HighImage"}));
    nested->setSortingOrder(2);
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"HighImage", "Popup"}));
}

TEST_F(UiRaycast, CanvasWithoutRaycasterReceivesNoTaps) {
    GameObject* go = GameObject::createUI("Silent");
    go->addComponent<Canvas>()->setSortingOrder(7);
    makeImage("Deaf", go, {0, 0}, {100, 100});
    makeImage("Heard", root, {0, 0}, {100, 100});
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Heard"}));
    // Nor does an inline nested canvas without one, under a canvas that has one.
    GameObject* inner = makeUI("Inner", root, {0, 0}, {100, 100});
    inner->addComponent<Canvas>();
    makeImage("InnerImage", inner, {0, 0}, {100, 100});
    EXPECT_EQ(hitNames(raycastAll({200, 150})), (std::vector<std::string>{"Heard"}));
    // Per-raycaster casts see only their own canvas.
    auto* rc = root->getComponent<GraphicRaycaster>();
    EXPECT_EQ(rc->raycast({200, 150}).size(), 1u);
}

}  // namespace
