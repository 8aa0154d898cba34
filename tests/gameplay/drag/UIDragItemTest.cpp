// UIDragItem on a scaled canvas, driven by pointer events: the item follows
// its pointer, listeners hear begin, moves and the end (with the position the
// item had, which a listener may have constrained), the item goes back where
// it began, and a second pointer or a cancelled drag changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputEvent.h"
#include "gameplay/screens/UIDragItem.h"

namespace {

using engine::Vector2;

struct Heard {
    std::string what;
    Vector2 position;
};

class UIDragItemTest : public ::testing::Test {
protected:
    // Half the reference size: one canvas unit is half a screen pixel, and
    // world positions are screen pixels.
    engine::ScopedScreenSize screen{{540, 960}};
    engine::World world;
    engine::EventSystem* events = nullptr;
    engine::GameObject* item = nullptr;
    UIDragItem* drag = nullptr;
    std::vector<Heard> heard;

    void SetUp() override {
        engine::GameObject* canvas = engine::GameObject::createUI("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto* scaler = canvas->addComponent<engine::CanvasScaler>();
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(0);
        canvas->addComponent<engine::GraphicRaycaster>();
        events = engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
        engine::GameObject* board = engine::GameObject::createUI("Board", canvas);
        board->rectTransform()->setSizeDelta({1080, 1920});
        item = engine::GameObject::createUI("Item", board);
        item->rectTransform()->setSizeDelta({200, 200});
        item->rectTransform()->setAnchoredPosition({-100, 300});
        item->addComponent<engine::Image>();
        drag = item->addComponent<UIDragItem>();
        drag->onBeginDrag.addListener([this](engine::RectTransform&, Vector2 p) { heard.push_back({"begin", p}); });
        drag->onDrag.addListener([this](engine::RectTransform&, Vector2 p) { heard.push_back({"drag", p}); });
        drag->onEndDrag.addListener([this](engine::RectTransform&, Vector2 p) { heard.push_back({"end", p}); });
        frames(2);
    }

    void frames(int n = 1) { world.runFrames(n, 1.0 / 60.0); }
    void post(engine::InputEvent e) {
        events->post(e);
        frames();
    }
    // The item's centre on the screen (world = screen pixels under an overlay canvas).
    Vector2 itemScreen() const {
        const engine::Vector3 p = item->transform()->position();
        return {p.x, p.y};
    }
};

TEST_F(UIDragItemTest, FollowsItsPointerAndReturnsWhereItBegan) {
    ASSERT_TRUE(drag->parentCanvas);
    EXPECT_EQ(drag->parentCanvas->gameObject()->name(), "Canvas");
    ASSERT_TRUE(drag->rect);
    const Vector2 start = itemScreen();  // (220, 630): canvas (-100, 300) at scale 0.5
    EXPECT_EQ(start, Vector2(220, 630));

    post(engine::InputEvent::down(0, start));
    post(engine::InputEvent::move(0, {start.x + 30, start.y}));  // past the drag threshold
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_EQ(drag->pointerId, 0);
    EXPECT_EQ(drag->beginPos, Vector2(-100, 300));
    EXPECT_EQ(itemScreen(), Vector2(250, 630));
    post(engine::InputEvent::move(0, {300, 700}));
    EXPECT_EQ(itemScreen(), Vector2(300, 700));
    EXPECT_EQ(item->transform()->position().z, 0);
    post(engine::InputEvent::up(0, {300, 700}));

    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard.front().what, "begin");
    EXPECT_EQ(heard.front().position, start);  // where the item was, not where the pointer was
    EXPECT_EQ(heard[heard.size() - 2].what, "drag");
    EXPECT_EQ(heard[heard.size() - 2].position, Vector2(300, 700));
    EXPECT_EQ(heard.back().what, "end");
    EXPECT_EQ(heard.back().position, Vector2(300, 700));
    // Back where it began; a listener decides where it really goes.
    EXPECT_EQ(item->rectTransform()->anchoredPosition(), Vector2(-100, 300));
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(drag->pointerId, UIDragItem::NoPointer);
    EXPECT_EQ(UIDragItem::NoPointer, -2147483647 - 1);
}

TEST_F(UIDragItemTest, TheEndReportsWhereAListenerPutTheItem) {
    // A chained rule that keeps the item on its row, as the puzzle's tiles do.
    drag->onDrag.addListener([](engine::RectTransform& rect, Vector2 p) { rect.setPosition({p.x, 630, 0}); });
    const Vector2 start = itemScreen();
    post(engine::InputEvent::down(0, start));
    post(engine::InputEvent::move(0, {start.x + 40, start.y + 100}));
    EXPECT_EQ(itemScreen(), Vector2(start.x + 40, 630));
    post(engine::InputEvent::up(0, {start.x + 40, start.y + 100}));
    ASSERT_EQ(heard.back().what, "end");
    EXPECT_EQ(heard.back().position, Vector2(start.x + 40, 630));
    // Both drag listeners ran, the first one with the pointer's position.
    EXPECT_EQ(heard[heard.size() - 2].position, Vector2(start.x + 40, start.y + 100));
}

TEST_F(UIDragItemTest, ASecondPointerAndACancelledDragChangeNothing) {
    const Vector2 start = itemScreen();
    post(engine::InputEvent::down(0, start));
    post(engine::InputEvent::move(0, {start.x + 30, start.y}));
    // The mouse starts a drag of its own on the item meanwhile.
    post(engine::InputEvent::down(engine::kMouseLeftId, {start.x + 30, start.y}));
    post(engine::InputEvent::move(engine::kMouseLeftId, {start.x + 30, start.y - 200}));
    post(engine::InputEvent::up(engine::kMouseLeftId, {start.x + 30, start.y - 200}));
    EXPECT_EQ(drag->pointerId, 0);
    EXPECT_EQ(itemScreen(), Vector2(start.x + 30, start.y));
    ASSERT_EQ(heard.back().what, "drag");
    for (const Heard& h : heard) EXPECT_NE(h.what, "end");

    EXPECT_TRUE(drag->CancelDrag());
    EXPECT_EQ(item->rectTransform()->anchoredPosition(), Vector2(-100, 300));
    EXPECT_FALSE(drag->IsDragging());
    const size_t before = heard.size();
    post(engine::InputEvent::move(0, {start.x + 80, start.y}));
    post(engine::InputEvent::up(0, {start.x + 80, start.y}));
    EXPECT_EQ(heard.size(), before);  // the cancelled drag's moves and end are not heard
    EXPECT_EQ(item->rectTransform()->anchoredPosition(), Vector2(-100, 300));
    EXPECT_FALSE(drag->CancelDrag());

    // Disabling the item mid-drag cancels it too.
    post(engine::InputEvent::down(0, start));
    post(engine::InputEvent::move(0, {start.x + 50, start.y}));
    ASSERT_TRUE(drag->IsDragging());
    drag->setEnabled(false);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(item->rectTransform()->anchoredPosition(), Vector2(-100, 300));
}

}  // namespace
