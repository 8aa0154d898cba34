/*
 * Checks scrolling by drag, wheel, inertia and code against numbers worked out by hand for frames
 * of 1/60 s. Input goes through the event system to the viewport, which moves the content, and the
 * tests read the content's anchored position. The content is anchored and pivoted at its top-left,
 * so y = 0 shows the top and a positive y means it has moved up. Scroll settings and the drag
 * threshold are set per test, because they decide which formula applies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "platform/ui/events/EventTestSupport.h"

using namespace engine;

namespace {

// A 400 x 400 viewport at (0, 0) with a 400 x 1200 content anchored at its top-left.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = ui.box("View", 0, 0, 400, 400);
        GameObject* c = GameObject::createUI("Content", view);
        content = c->rectTransform();
        content->setAnchorMin({0, 1});
        content->setAnchorMax({0, 1});
        content->setPivot({0, 1});
        content->setSizeDelta({400, 1200});
        content->setAnchoredPosition({0, 0});
        scroll = view->addComponent<ScrollRect>();
        scroll->setContent(content);
        scroll->setHorizontal(false);
        // With no threshold the first move of one unit already begins a drag, which keeps the
        // distances in the tests exact.
        ui.events->setPixelDragThreshold(0);
        ui.frame();
    }
    // Press at (200, 200), a first move of 1 unit (begin-drag), then `dy`.
    void dragBy(float dy) {
        // The drag is measured from the point where it began, y = 199, so the content is asked to
        // move by exactly dy. The pointer stays down at the end; the caller has to release it or
        // continue the same drag.
        ui.down(0, 200, 200);
        ui.frame();
        ui.move(0, 200, 199);
        ui.frame();
        ui.move(0, 200, 199 + dy);
        ui.frame();
    }
    uitest::UiWorld ui;
    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

// The damped distance is (1 - 1 / (|o| * 0.55 / view + 1)) * view, with the sign of o. For 100 in
// a view of 400: 100 * 0.55 / 400 = 0.1375, 1 - 1 / 1.1375 = 0.12088, times 400 gives 48.3516. It
// approaches the view size but does not reach it.
TEST(ScrollRectMath, RubberDeltaDampsOvershoot) {
    struct Row {
        float o, view, want;
    };
    const Row rows[] = {
        {100, 400, (1 - 1 / (100 * 0.55f / 400 + 1)) * 400},  // 48.3516
        {-100, 400, -48.35165f},
        {400, 400, 400 * (1 - 1 / 1.55f)},
        {0, 400, 0},
        {1e6f, 400, 400 * (1 - 1 / (1e6f * 0.55f / 400 + 1))},  // never beyond the view size
    };
    for (const Row& r : rows) EXPECT_NEAR(ScrollRect::rubberDelta(r.o, r.view), r.want, 1e-3) << r.o;
    EXPECT_NEAR(ScrollRect::rubberDelta(100, 400), 48.3516f, 1e-3);
}

TEST_F(ScrollRectTest, ElasticOvershootIsDampedAndSpringsBackCriticallyDamped) {
    // Without inertia the spring starts with zero velocity at release, which the expected first
    // step below relies on.
    scroll->setInertia(false);
    dragBy(-100);  // pull the top of the content 100 units down
    EXPECT_NEAR(content->anchoredPosition().y, -48.3516f, 1e-3);
    ui.up(0, 200, 99);
    ui.frame();
    // SmoothDamp from rest, smoothing time 0.1, one frame of 1/60 s.
    const double x = 20.0 / 60.0;
    // With a smoothing time of 0.1 the spring constant is 2 / 0.1 = 20, so x = 20 / 60 and e is
    // about 0.7167. The step then goes from -48.35 to about (-48.35 - 16.12) * 0.7167 = -46.2.
    const double e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double change = -48.3516, temp = 20 * change / 60;
    EXPECT_NEAR(content->anchoredPosition().y, (change + temp) * e, 1e-2);
    float last = content->anchoredPosition().y;
    for (int i = 0; i < 60; ++i) {
        ui.frame();
        float y = content->anchoredPosition().y;
        EXPECT_GE(y, last - 1e-4f) << "moves back monotonically";
        EXPECT_LE(y, 1e-3f) << "no overshoot past the bound";
        last = y;
    }
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.05);
}

TEST_F(ScrollRectTest, InertiaVelocityLerpDecayAndStop) {
    scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    ui.down(0, 200, 200);
    ui.frame();
    ui.move(0, 200, 201);  // begin-drag
    ui.frame();
    ui.move(0, 200, 211);  // 10 units in one frame
    ui.frame();
    // lerp(0, 10 / dt, dt x 10) with dt = 1/60.
    EXPECT_NEAR(scroll->velocity().y, 100, 1e-3);
    ui.up(0, 200, 211);
    ui.frame();
    float v1 = scroll->velocity().y;
    ui.frame();
    float v2 = scroll->velocity().y;
    // Each frame multiplies the speed by 0.135 to the power of dt, so 0.135 is the share left
    // after a full second.
    EXPECT_NEAR(v2 / v1, std::pow(0.135, 1.0 / 60), 1e-5);
    float y2 = content->anchoredPosition().y;
    ui.frame();
    // The speed is reduced first and the content then moves by the reduced value, so the step
    // matches the velocity read after the frame.
    EXPECT_NEAR(content->anchoredPosition().y - y2, scroll->velocity().y / 60, 1e-3);
    // From 100 units/s the speed falls below 1 after roughly 140 frames, so 600 leave a wide
    // margin. It is then set to exactly 0, which allows the exact comparisons below.
    ui.frame(600);
    EXPECT_EQ(scroll->velocity().y, 0) << "stops below 1 unit/s";
    float rest = content->anchoredPosition().y;
    ui.frame(10);
    EXPECT_EQ(content->anchoredPosition().y, rest);

    // A new press stops the motion.
    scroll->setVelocity({0, 500});
    // The press alone is enough; no drag has begun when the velocity is checked.
    ui.down(0, 200, 200);
    ui.frame();
    EXPECT_EQ(scroll->velocity().y, 0);
    ui.up(0, 200, 200);
    ui.frame();
}

TEST_F(ScrollRectTest, ClampedStopsAtTheBounds) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    dragBy(-100);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    // The pointer is still down from the helper, so this continues the same drag.
    ui.move(0, 200, 199 + 2000);  // far beyond the bottom end (hidden length 800)
    ui.frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
    ui.up(0, 200, 2199);
    ui.frame(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
    // The normalized position counts from the bottom: 0 is the lower end (y = 800) and 1 is the
    // top (y = 0).
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollRectTest, SmallContentIsHeldAtItsPivotSide) {
    content->setSizeDelta({400, 200});
    content->setPivot({0, 0});  // bottom pivot, still anchored at the top: the content sits above the view
    // The content is 200 high in a view of 400, so there is nothing to scroll and the pivot
    // decides where it rests. With the bottom pivot on the top anchor, reaching the lower edge
    // takes y = -400.
    ui.frame(120);
    // Its bottom edge comes to the viewport's bottom edge (view y = 0).
    EXPECT_NEAR(content->anchoredPosition().y, -400, 0.05) << "springs to the bottom";
    EXPECT_NEAR(content->getWorldCorners()[0].y, 0, 0.05);
    content->setPivot({0, 1});
    content->setAnchoredPosition({0, 0});
    ui.frame(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-4) << "top pivot: stays at the top";
}

TEST_F(ScrollRectTest, WheelUsesSensitivityAndDragIsUnaffectedByIt) {
    scroll->setScrollSensitivity(30);
    scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    ui.events->post(InputEvent::scroll({200, 200}, {0, -2}));  // towards the user: content up
    ui.frame();
    // Two wheel steps at a sensitivity of 30 make 60 units, and a negative wheel value gives a
    // positive y.
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3);
    content->setAnchoredPosition({0, 0});
    scroll->stopMovement();
    scroll->setInertia(false);
    // The sensitivity is still 30, yet a 50 unit drag moves the content by exactly 50.
    dragBy(50);
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3);
    ui.up(0, 200, 249);
    ui.frame();
}

TEST_F(ScrollRectTest, DragStartedOnAButtonInsideCancelsItsClick) {
    ui.events->setPixelDragThreshold(10);
    GameObject* b = uitest::UiWorld::box("Button", content->gameObject(), 0, 0, 400, 100);
    auto* brt = b->rectTransform();
    brt->setAnchorMin({0, 1});
    brt->setAnchorMax({0, 1});
    brt->setPivot({0, 1});
    brt->setAnchoredPosition({0, -100});  // 300..200 in the viewport
    auto* button = b->addComponent<Button>();
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    ui.frame();

    ui.down(0, 200, 250);
    ui.frame();
    ui.up(0, 200, 250);
    ui.frame();
    EXPECT_EQ(clicks, 1) << "a plain tap clicks";

    ui.down(0, 200, 250);
    ui.frame();
    // 15 units exceed the threshold of 10 while the pointer stays over the button (200 to 300).
    // The lost click is therefore due to the drag and not to leaving the button.
    ui.move(0, 200, 265);
    ui.frame();
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_FALSE(button->isPointerDown()) << "the button got pointer-up when the drag began";
    ui.move(0, 200, 250);
    ui.up(0, 200, 250);  // released over the button
    ui.frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ValueChangedReportsNormalizedPosition) {
    std::vector<Vector2> values;
    scroll->onValueChanged().addListener([&](Vector2 v) { values.push_back(v); });
    // Moved directly by code, without any input. 400 of the 800 hidden units gives 0.5, and the
    // event comes with the next frame.
    content->setAnchoredPosition({0, 400});
    ui.frame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 0.5f, 1e-5);
    ui.frame();
    EXPECT_EQ(values.size(), 1u) << "no change, no event";
}

}  // namespace

namespace {

TEST_F(ScrollRectTest, DragIsMeasuredInTheViewportsLocalSpace) {
    ui.canvas->getComponent<Canvas>()->setScaleFactor(2);  // one unit = two screen pixels
    scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->setInertia(false);
    // Lets the new scale take effect before positions are read. The viewport now covers 800 x 800
    // pixels, so the press at (400, 400) is inside it.
    ui.frame();
    ui.down(0, 400, 400);
    ui.frame();
    ui.move(0, 400, 402);  // begin-drag here
    ui.frame();
    ui.move(0, 400, 502);  // 100 screen pixels up
    ui.frame();
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3);
    ui.up(0, 400, 502);
    ui.frame();
}

}  // namespace
