/*
 * Checks which objects receive pointer events, and in what order, when presses, moves and releases
 * are posted to the event system. Recorder components append "object:event" to one shared log, and
 * each test posts input, runs a frame and compares what take() returns. Input is handled when a
 * frame runs, so how posts are grouped between frames is part of what is tested. The last test
 * covers the last pointer position and the conversion from screen to local points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/ui/events/EventTestSupport.h"

using namespace engine;

namespace {

// Recorders are created by addComponent() and have no link to the fixture, so they reach its log
// through this pointer. It is null outside a running test, and note() then drops the event.
std::vector<std::string>* gLog = nullptr;
void note(const Component& c, const char* what) {
    if (gLog) gLog->push_back(c.gameObject()->name() + ":" + what);
}

// Press, release and click only.
class PressRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void onPointerDown(PointerEventData&) override { note(*this, "down"); }
    void onPointerUp(PointerEventData&) override { note(*this, "up"); }
    void onPointerClick(PointerEventData&) override { note(*this, "click"); }
};

// Click only (no pointer-down handler).
class ClickRecorder : public Component, public IPointerClickHandler, public IPointerUpHandler {
public:
    void onPointerClick(PointerEventData&) override { note(*this, "click"); }
    void onPointerUp(PointerEventData&) override { note(*this, "up"); }
};

// It has no press or click handler, so a press on a child can go to the child while the drag goes
// to this object.
class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    void onInitializePotentialDrag(PointerEventData&) override { note(*this, "initDrag"); }
    void onBeginDrag(PointerEventData&) override { note(*this, "beginDrag"); }
    void onDrag(PointerEventData& e) override {
        note(*this, "drag");
        lastDelta = e.delta;
    }
    void onEndDrag(PointerEventData&) override { note(*this, "endDrag"); }
    void onDrop(PointerEventData&) override { note(*this, "drop"); }
    Vector2 lastDelta;
};

// Everything on one object.
class AllRecorder : public PressRecorder,
                    public IInitializePotentialDragHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IDropHandler {
public:
    void onInitializePotentialDrag(PointerEventData&) override { note(*this, "initDrag"); }
    void onBeginDrag(PointerEventData&) override { note(*this, "beginDrag"); }
    void onDrag(PointerEventData&) override { note(*this, "drag"); }
    void onEndDrag(PointerEventData&) override { note(*this, "endDrag"); }
    void onDrop(PointerEventData&) override { note(*this, "drop"); }
};

class PointerDispatch : public ::testing::Test {
protected:
    // The log belongs to the fixture, so the pointer is set for each test and cleared before the
    // fixture's members are destroyed. Events raised during that destruction are not recorded.
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    // Emptying the log on each call means an expectation sees just the events since the previous
    // take().
    std::vector<std::string> take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
    uitest::UiWorld ui;
};

using Log = std::vector<std::string>;

TEST_F(PointerDispatch, DragFromButtonInsideDragHandlerCancelsClickInSectionOrder) {
    GameObject* scroll = ui.box("Scroll", 100, 100, 600, 600);
    scroll->addComponent<DragRecorder>();
    GameObject* button = uitest::UiWorld::box("Button", scroll, 100, 100, 200, 200);
    button->addComponent<PressRecorder>();
    ui.frame();

    // The button covers 200 to 400 on both axes, so the press hits it. The button has no drag
    // handler, so the potential drag is offered to its parent.
    ui.down(0, 300, 300);
    ui.frame();
    EXPECT_EQ(take(), (Log{"Button:down", "Scroll:initDrag"}));

    ui.move(0, 305, 300);  // below the threshold
    ui.frame();
    EXPECT_EQ(take(), Log{});

    ui.move(0, 312, 300);  // 12 px from the press: begin-drag and drag in this frame
    ui.frame();
    // The drag belongs to Scroll and not to the pressed button, so the button gets its pointer-up
    // as the drag starts, before the first drag event.
    EXPECT_EQ(take(), (Log{"Scroll:beginDrag", "Button:up", "Scroll:drag"}));

    ui.frame();  // no movement: no drag
    EXPECT_EQ(take(), Log{});

    ui.move(0, 320, 300);
    ui.frame();
    EXPECT_EQ(take(), Log{"Scroll:drag"});
    // The delta is measured from the previous frame's position, 320 - 312 = 8, and not from the
    // press at 300.
    EXPECT_EQ(scroll->getComponent<DragRecorder>()->lastDelta, Vector2(8, 0));

    ui.move(0, 300, 300);  // back over the button: the click stays cancelled
    ui.up(0, 300, 300);
    ui.frame();
    // Move and release share a frame, and the move is handled first. The drop lands on the button,
    // which has no drop handler, so it bubbles to Scroll. The button was already released when the
    // drag began and gets no second pointer-up.
    EXPECT_EQ(take(), (Log{"Scroll:drag", "Scroll:drop", "Scroll:endDrag"}));
}

TEST_F(PointerDispatch, ReleaseOrderIsUpClickDropEndDrag) {
    GameObject* pad = ui.box("Pad", 100, 100, 600, 600);
    pad->addComponent<AllRecorder>();
    ui.frame();
    ui.down(0, 200, 200);
    ui.frame();
    EXPECT_EQ(take(), (Log{"Pad:down", "Pad:initDrag"}));
    ui.move(0, 200, 230);
    ui.frame();
    // Drag target is the pressed object: no pointer-up yet, click still possible.
    EXPECT_EQ(take(), (Log{"Pad:beginDrag", "Pad:drag"}));
    ui.up(0, 200, 230);
    ui.frame();
    EXPECT_EQ(take(), (Log{"Pad:up", "Pad:click", "Pad:drop", "Pad:endDrag"}));
}

// Each case compares dx * dx + dy * dy with the squared threshold. For threshold 10, (6, 8) gives
// 100 and drags, while (7, 7) gives 98 and does not. Threshold 0 lets a half-pixel move start a
// drag.
TEST_F(PointerDispatch, DragThresholdIsSquaredDistanceAtLeastThresholdSquared) {
    struct Case {
        float dx, dy;
        int threshold;
        bool drags;
    };
    const Case cases[] = {
        {9.9f, 0, 10, false}, {10, 0, 10, true}, {0, -10, 10, true}, {6, 8, 10, true},
        {7, 7, 10, false},    {3, 0, 3, true},   {2.9f, 0, 3, false}, {0.5f, 0, 0, true},
    };
    GameObject* pad = ui.box("Pad", 0, 0, 1000, 1000);
    pad->addComponent<DragRecorder>();
    ui.frame();
    for (const Case& c : cases) {
        ui.events->setPixelDragThreshold(c.threshold);
        ui.down(-1, 500, 500);
        ui.frame();
        ui.move(-1, 500 + c.dx, 500 + c.dy);
        ui.frame();
        Log got = take();
        bool dragged = std::find(got.begin(), got.end(), "Pad:beginDrag") != got.end();
        EXPECT_EQ(dragged, c.drags) << c.dx << "," << c.dy << " threshold " << c.threshold;
        // The pointer must be released in each case, or the next press would begin with the button
        // still held.
        ui.up(-1, 500 + c.dx, 500 + c.dy);
        ui.frame();
        // Discards the release events so that they do not appear in the next case's log.
        take();
    }
}

TEST_F(PointerDispatch, ClickNeedsReleaseOverTheSameClickHandler) {
    GameObject* a = ui.box("A", 0, 0, 200, 200);
    a->addComponent<ClickRecorder>();
    GameObject* b = ui.box("B", 300, 0, 200, 200);
    b->addComponent<ClickRecorder>();
    GameObject* label = uitest::UiWorld::box("Label", a, 50, 50, 50, 50);  // no handler: bubbles to A
    ui.frame();

    // Without a pointer-down handler the click handler becomes the pressed object.
    ui.down(0, 60, 60);
    ui.frame();
    ui.up(0, 80, 80);  // released on the label, whose click handler is A
    ui.frame();
    EXPECT_EQ(take(), (Log{"A:up", "A:click"}));
    (void)label;

    ui.down(0, 60, 60);
    ui.frame();
    ui.up(0, 400, 60);  // released over B: no click for either (no drag handler, so no drag either)
    ui.frame();
    // The pressed object gets its pointer-up wherever the release happens; just the click depends
    // on what lies under the pointer.
    EXPECT_EQ(take(), Log{"A:up"});

    // A topmost graphic without handlers swallows the tap.
    GameObject* cover = ui.box("Cover", 0, 0, 1000, 1000);
    ui.frame();
    ui.down(0, 60, 60);
    ui.frame();
    ui.up(0, 60, 60);
    ui.frame();
    // Events bubble from the hit object to its parents, not to siblings underneath, so A hears
    // nothing although it lies under the pointer.
    EXPECT_EQ(take(), Log{});
    (void)cover;
}

TEST_F(PointerDispatch, MultiTouchOffFollowsOnlyTheFirstFinger) {
    // The switch is static and outlives this test's event system, so it has to be on again when
    // the test ends.
    EventSystem::setMultiTouchEnabled(false);
    GameObject* a = ui.box("A", 0, 0, 200, 200);
    a->addComponent<PressRecorder>();
    GameObject* b = ui.box("B", 300, 0, 200, 200);
    b->addComponent<PressRecorder>();
    ui.frame();

    ui.down(0, 50, 50);
    ui.down(1, 350, 50);  // second finger: ignored
    ui.frame();
    EXPECT_EQ(take(), Log{"A:down"});
    ui.up(0, 50, 50);  // first finger lifts while the second stays down
    ui.frame();
    // The second finger does not take over when the followed one lifts.
    EXPECT_EQ(take(), (Log{"A:up", "A:click"}));
    ui.move(1, 351, 50);
    ui.up(1, 351, 50);  // the second finger stays ignored until it lifts
    ui.frame();
    EXPECT_EQ(take(), Log{});
    ui.down(1, 350, 50);  // a new press is followed, whatever its finger number
    ui.frame();
    ui.up(1, 350, 50);
    ui.frame();
    EXPECT_EQ(take(), (Log{"B:down", "B:up", "B:click"}));

    EventSystem::setMultiTouchEnabled(true);
    ui.down(0, 50, 50);
    ui.down(1, 350, 50);
    ui.frame();
    EXPECT_EQ(take(), (Log{"A:down", "B:down"}));
    ui.up(1, 350, 50);
    ui.up(0, 50, 50);
    ui.frame();
    // With both fingers followed, releases are handled in the order they were posted, so B comes
    // first.
    EXPECT_EQ(take(), (Log{"B:up", "B:click", "A:up", "A:click"}));
}

TEST_F(PointerDispatch, DisabledHandlersAreSkippedAndEventsBubblePastThem) {
    GameObject* outer = ui.box("Outer", 0, 0, 400, 400);
    outer->addComponent<PressRecorder>();
    GameObject* inner = uitest::UiWorld::box("Inner", outer, 0, 0, 100, 100);
    auto* innerRec = inner->addComponent<PressRecorder>();
    // Just the recorder is disabled; the image on Inner is still hit, and the search for a handler
    // moves on to the parent.
    innerRec->setEnabled(false);
    ui.frame();
    ui.down(0, 50, 50);
    ui.frame();
    ui.up(0, 50, 50);
    ui.frame();
    EXPECT_EQ(take(), (Log{"Outer:down", "Outer:up", "Outer:click"}));
}

// Pointer ids, press position and the coalescing of several moves in one frame.
TEST_F(PointerDispatch, MovesOfOneFrameGiveOneDragWithTheFrameDelta) {
    GameObject* pad = ui.box("Pad", 0, 0, 1000, 1000);
    auto* rec = pad->addComponent<DragRecorder>();
    ui.frame();
    ui.down(-1, 100, 100);
    ui.frame();
    ui.move(-1, 110, 100);
    ui.move(-1, 120, 100);
    ui.move(-1, 130, 105);
    ui.frame();
    EXPECT_EQ(take(), (Log{"Pad:initDrag", "Pad:beginDrag", "Pad:drag"}));
    // The three moves add up to (130 - 100, 105 - 100) = (30, 5). Beginning the drag does not use
    // up part of that distance.
    EXPECT_EQ(rec->lastDelta, Vector2(30, 5));
    const PointerEventData* d = ui.events->pointer(-1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pressPosition, Vector2(100, 100));
    EXPECT_TRUE(d->dragging);
    EXPECT_EQ(d->button, PointerButton::Left);
    ui.up(-1, 130, 105);
    ui.frame();
    // The pointer's data can still be looked up after the release; it just no longer reports a
    // drag.
    EXPECT_FALSE(ui.events->pointer(-1)->dragging);
}

}  // namespace

#include "engine/ui/events/RectTransformUtility.h"

namespace {

TEST_F(PointerDispatch, LastPointerPositionAndScreenToLocalPoints) {
    EventSystem::setMultiTouchEnabled(false);
    ui.down(0, 100, 200);
    ui.frame();
    EXPECT_EQ(ui.events->lastPointerPosition(), Vector2(100, 200));
    ui.down(1, 700, 700);  // an ignored finger does not move it
    ui.move(0, 110, 210);
    ui.frame();
    EXPECT_EQ(ui.events->lastPointerPosition(), Vector2(110, 210));
    // Both fingers are lifted before multi-touch comes back on, so the ignored one is not left
    // pressed.
    ui.up(0, 110, 210);
    ui.up(1, 700, 700);
    ui.frame();
    EventSystem::setMultiTouchEnabled(true);

    GameObject* box = ui.box("Box", 100, 100, 200, 100);
    // The anchored position stays at (100, 100) when the pivot changes, so the box now lies around
    // that point instead of starting there.
    box->rectTransform()->setPivot({0.5f, 0.5f});
    box->rectTransform()->setLocalScale({2, 2, 1});  // pivot at (100, 100), drawn 400 x 200 around it
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(*box->rectTransform(), {300, 150}, local));
    // The point is (200, 50) from the pivot, and dividing by the scale of 2 gives (100, 25).
    EXPECT_EQ(local, Vector2(100, 25));
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(*box->rectTransform(), {299, 199}));
    // Local x 100 is exactly the right edge, which does not count as inside. The conversion above
    // still succeeds there, so its return value is no hit test.
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(*box->rectTransform(), {300, 150}));
}

}  // namespace
