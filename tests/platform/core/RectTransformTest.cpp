/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a rect,
 * and back again through its setters. The fixture's parent is 1000 x 500 with a centred pivot, so
 * in its own space it spans -500..500 by -250..250, and the expected numbers are worked out by
 * hand from those bounds. No test runs a frame, so a derived value has to be right as soon as the
 * setter before it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-3f;

// The expression is evaluated once, into v_, and its source text is added to a failure message.
// The do/while makes the macro a single statement.
#define EXPECT_VEC2(actual, ex, ey)          \
    do {                                     \
        Vector2 v_ = (actual);               \
        EXPECT_NEAR(v_.x, (ex), kEps) << #actual; \
        EXPECT_NEAR(v_.y, (ey), kEps) << #actual; \
    } while (0)

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        parentObject = GameObject::createUI("Parent");
        parent = parentObject->rectTransform();
        parent->setSizeDelta({1000, 500});
        parent->setPivot({0.5f, 0.5f});
    }
    // Anchors are fractions of the parent's size, 0 at the left or bottom and 1 at the right or
    // top. `size` is the size delta, which is added to the distance between the anchors: between
    // anchors 0 and 1 of the 1000 wide parent, -20 gives a width of 980.
    RectTransform* child(Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        RectTransform* r = GameObject::createUI("Child", parentObject)->rectTransform();
        r->setAnchorMin(aMin);
        r->setAnchorMax(aMax);
        r->setPivot(pivot);
        r->setAnchoredPosition(pos);
        r->setSizeDelta(size);
        return r;
    }

    // Members are constructed before SetUp runs, so the world already exists when the parent is
    // created.
    World world;
    GameObject* parentObject = nullptr;
    RectTransform* parent = nullptr;
};

// The first line holds the inputs in the order child() takes them, the rest the expected results.
// `rect` is relative to the child's own pivot, while localPosition is that pivot seen from the
// parent's pivot.
struct LayoutRow {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    Vector2 localPosition, offsetMin, offsetMax;
};

TEST_F(RectTransformTest, RectPositionAndOffsetsFollowAnchorsAndPivot) {
    const LayoutRow rows[] = {
        // Stretched with margins: 980 x 460 at the centre.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-490, -230, 980, 460}, {0, 0}, {10, 20}, {-10, -20}},
        // Anchored and pivoted at the top-left.
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, -50, 100, 50}, {-490, 230}, {10, -70}, {110, -20}},
        // Centre anchors: size is just sizeDelta.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 5}, {100, 100}, {-50, -50, 100, 100}, {5, 5}, {-45, -45}, {55, 55}},
        // Stretched horizontally, pivot at the right.
        {{0, 0.5f}, {1, 0.5f}, {1, 0}, {0, 0}, {0, 30}, {-1000, 0, 1000, 30}, {500, 0}, {0, 0}, {0, 30}},
    };
    // Worked for the top-left row: the anchor lies at (-500, 250) in the parent, and adding (10,
    // -20) puts the pivot at (-490, 230). With pivot (0, 1) the rect hangs below it, so its y is
    // -50, offsetMin is (10, -20 - 50) and offsetMax is (10 + 100, -20).
    for (const LayoutRow& row : rows) {
        RectTransform* r = child(row.anchorMin, row.anchorMax, row.pivot, row.anchoredPosition, row.sizeDelta);
        Rect rc = r->rect();
        EXPECT_NEAR(rc.x, row.rect.x, kEps);
        EXPECT_NEAR(rc.y, row.rect.y, kEps);
        EXPECT_NEAR(rc.width, row.rect.width, kEps);
        EXPECT_NEAR(rc.height, row.rect.height, kEps);
        EXPECT_VEC2(r->localPosition().xy(), row.localPosition.x, row.localPosition.y);
        EXPECT_VEC2(r->offsetMin(), row.offsetMin.x, row.offsetMin.y);
        EXPECT_VEC2(r->offsetMax(), row.offsetMax.x, row.offsetMax.y);
    }
}

TEST_F(RectTransformTest, SettingAnOffsetMovesOnlyThatCorner) {
    RectTransform* r = child({0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {-20, -40});
    Vector2 maxBefore = r->offsetMax();
    // The offsets start at (5, 30) and (-15, -10), because offsetMin is the anchored position
    // minus size delta times pivot. Moving only the lower corner has to change the size delta to
    // (-45, -15) and the anchored position to (18.75, -6.25) together. The off-centre pivot
    // exposes a setter that updates just one of them.
    r->setOffsetMin({30, 5});
    EXPECT_VEC2(r->offsetMin(), 30, 5);
    EXPECT_VEC2(r->offsetMax(), maxBefore.x, maxBefore.y);
    Vector2 minBefore = r->offsetMin();
    r->setOffsetMax({-7, -9});
    EXPECT_VEC2(r->offsetMax(), -7, -9);
    EXPECT_VEC2(r->offsetMin(), minBefore.x, minBefore.y);
    EXPECT_NEAR(r->rect().width, 1000 - 30 - 7, kEps);
    EXPECT_NEAR(r->rect().height, 500 - 5 - 9, kEps);
}

// Pivot and anchor setters do not compensate: the stored position and size delta stay, and the
// rect itself moves or resizes. Here the width drops from 980 to 480 once the right anchor is at
// 0.5.
TEST_F(RectTransformTest, SettersChangeNothingElse) {
    RectTransform* r = child({0, 0}, {1, 1}, {0.5f, 0.5f}, {3, 4}, {-20, -40});
    r->setPivot({0, 0});
    EXPECT_VEC2(r->anchoredPosition(), 3, 4);
    EXPECT_VEC2(r->sizeDelta(), -20, -40);
    r->setAnchorMax({0.5f, 0.5f});
    EXPECT_VEC2(r->sizeDelta(), -20, -40);
    EXPECT_VEC2(r->anchoredPosition(), 3, 4);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndInsetFromEdges) {
    RectTransform* r = child({0.2f, 0}, {0.6f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors span 0.4 of 1000 and all of 500, so a size of 100 needs size deltas of -300 and
    // -400.
    r->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    r->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_VEC2(r->sizeDelta(), 100 - 400, 100 - 500);
    EXPECT_NEAR(r->rect().width, 100, kEps);

    // From the left or bottom edge the pivot lies inset + size * pivot inwards, from the right or
    // top inset + size * (1 - pivot), with a negative sign. For Right that is -10 - 30 = -40.
    struct EdgeRow {
        RectTransform::Edge edge;
        float anchor;  // on the edge's axis
        float anchoredPosition;
    };
    // pivot (0.25, 0.75), inset 10, size 40
    for (EdgeRow row : {EdgeRow{RectTransform::Edge::Left, 0, 10 + 40 * 0.25f},
                        EdgeRow{RectTransform::Edge::Right, 1, -10 - 40 * 0.75f},
                        EdgeRow{RectTransform::Edge::Top, 1, -10 - 40 * 0.25f},
                        EdgeRow{RectTransform::Edge::Bottom, 0, 10 + 40 * 0.75f}}) {
        RectTransform* e = child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {0, 0});
        e->setInsetAndSizeFromParentEdge(row.edge, 10, 40);
        bool vertical = row.edge == RectTransform::Edge::Top || row.edge == RectTransform::Edge::Bottom;
        auto axis = [vertical](Vector2 v) { return vertical ? v.y : v.x; };
        EXPECT_EQ(axis(e->anchorMin()), row.anchor);
        EXPECT_EQ(axis(e->anchorMax()), row.anchor);
        EXPECT_EQ(axis(e->sizeDelta()), 40);
        EXPECT_NEAR(axis(e->anchoredPosition()), row.anchoredPosition, kEps);
        // The near edge of the child sits `inset` inside the parent's edge.
        auto corners = e->getLocalCorners();
        Vector2 pos = e->localPosition().xy();
        // Corner 0 is the bottom-left and corner 2 the top-right, both relative to the pivot.
        // Adding the local position is enough to reach parent space because this child is neither
        // rotated nor scaled. For Left: -10 + (-480) = -490.
        float lo = axis(corners[0].xy() + pos), hi = axis(corners[2].xy() + pos);
        float parentLo = vertical ? -250.0f : -500.0f, parentHi = -parentLo;
        if (row.anchor == 0)
            EXPECT_NEAR(lo, parentLo + 10, kEps);
        else
            EXPECT_NEAR(hi, parentHi - 10, kEps);
    }
}

TEST_F(RectTransformTest, CornersInOrderWithRotationAndScale) {
    RectTransform* r = child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50});
    auto local = r->getLocalCorners();
    EXPECT_VEC2(local[0].xy(), 0, 0);
    EXPECT_VEC2(local[1].xy(), 0, 50);
    EXPECT_VEC2(local[2].xy(), 100, 50);
    EXPECT_VEC2(local[3].xy(), 100, 0);

    parent->transform()->setLocalPosition({200, 100, 0});
    r->setLocalScale({2, 2, 1});
    r->setLocalRotation(90);  // counter-clockwise
    // Scale comes first, then rotation, then the parent's position: (0, 50) becomes (0, 100), then
    // (-100, 0), then (100, 100).
    auto world = r->getWorldCorners();
    EXPECT_VEC2(world[0].xy(), 200, 100);
    EXPECT_VEC2(world[1].xy(), 100, 100);
    EXPECT_VEC2(world[2].xy(), 100, 300);
    EXPECT_VEC2(world[3].xy(), 200, 300);
}

TEST_F(RectTransformTest, LocalPositionFollowsParentSizeAndCanBeSet) {
    RectTransform* r = child({1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20});
    EXPECT_VEC2(r->localPosition().xy(), 490, 240);
    parent->setSizeDelta({200, 100});
    EXPECT_VEC2(r->localPosition().xy(), 90, 40);
    // The anchor is now the corner (100, 50) of the smaller parent, so a local position of zero
    // reads back as an anchored position of (-100, -50). z has no anchored counterpart and is kept
    // as given.
    r->setLocalPosition({0, 0, 5});
    EXPECT_VEC2(r->anchoredPosition(), -100, -50);
    EXPECT_EQ(r->localPosition().z, 5);
}

// The creating function decides the kind of transform, so rectTransform() is null for an object
// made with create().
TEST_F(RectTransformTest, UiObjectsHaveARectTransformOthersDoNot) {
    EXPECT_NE(parentObject->rectTransform(), nullptr);
    EXPECT_EQ(parentObject->transform()->typeName(), "RectTransform");
    GameObject* plain = GameObject::create("Plain");
    EXPECT_EQ(plain->rectTransform(), nullptr);
    EXPECT_EQ(plain->transform()->typeName(), "Transform");
}

}  // namespace
