/*
 * Checks a horizontal list that pools its items and settles with one of them centred in the
 * viewport. The list asks a callback for each item it needs to show, and the callback takes an
 * object from the list by template name. Moving the panel updates the shown items and the snapped
 * index at once, while the change event waits for the next frame. Items are 200 wide with centred
 * pivots, so at rest item i sits at x = 200 * i + 100 and the viewport's centre is x = 300.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/SnapCarousel.h"
#include "platform/ui/events/EventTestSupport.h"

using namespace engine;

namespace {

// A viewport three items wide (3 x 200) at the screen's left, seven items
// (five levels and an empty end slot at each end), like the lobby's list.
class SnapCarouselTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = ui.box("Scroll", 0, 500, 600, 300);
        GameObject* c = GameObject::createUI("Content", view);
        auto* crt = c->rectTransform();
        crt->setAnchorMin({0, 0});
        crt->setAnchorMax({0, 1});
        // With the pivot on the left edge, the content's x position is the list's scroll offset.
        crt->setPivot({0, 0.5f});
        crt->setSizeDelta({0, 0});
        GameObject* tpl = uitest::UiWorld::box("LevelItem", c, 0, 0, 200, 300);
        tpl->rectTransform()->setPivot({0.5f, 0.5f});
        tpl->rectTransform()->setAnchorMin({0, 0.5f});
        tpl->rectTransform()->setAnchorMax({0, 0.5f});
        template_ = tpl;
        scroll = view->addComponent<ScrollRect>();
        scroll->setContent(crt);
        list = view->addComponent<SnapCarousel>();
        templateWidth = list->itemTemplates().at(0)->rectTransform()->rect().width;  // before initialize
        list->onSnapNearestChanged().addListener(
            [this](SnapCarousel&, SnapCarouselItem& item) { reported.push_back(item.itemIndex()); });
        SnapCarouselSettings s;
        s.smoothDampRate = 0.1f;
        s.itemDefaultSize = templateWidth;
        // No frame runs in the set-up, so a test first sees the state right after initialization,
        // before any event has fired.
        list->initialize(7, [this](SnapCarousel& l, int index) {
            GameObject* go = l.newItem("LevelItem");
            auto* item = go->getComponent<SnapCarouselItem>();
            // The flag is read before it is set. It stays with a pooled object, so false means a
            // newly made item and true means a reused one.
            fetches.push_back({index, item->isInitHandlerCalled()});
            item->setInitHandlerCalled(true);
            return go;
        }, s);
    }
    float worldX(int index) const {
        SnapCarouselItem* item = list->shownItemByIndex(index);
        // NAN compares unequal to every number, so a position check on an item that is not shown
        // fails instead of passing by accident.
        return item ? item->gameObject()->transform()->position().x : NAN;
    }
    std::vector<int> shownIndices() const {
        std::vector<int> out;
        for (SnapCarouselItem* i : list->shownItems()) out.push_back(i->itemIndex());
        return out;
    }
    struct Fetch {
        int index;
        bool wasInitialised;
    };
    uitest::UiWorld ui;
    GameObject* view = nullptr;
    GameObject* template_ = nullptr;
    ScrollRect* scroll = nullptr;
    SnapCarousel* list = nullptr;
    float templateWidth = 0;
    std::vector<int> reported;
    std::vector<Fetch> fetches;
};

TEST_F(SnapCarouselTest, InitializeShowsTheVisibleItemsAndReportsInTheNextFrame) {
    EXPECT_FALSE(template_->activeSelf());
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->snappedItemIndex(), 1);
    EXPECT_FLOAT_EQ(worldX(0), 100);
    EXPECT_FLOAT_EQ(worldX(1), 300);
    EXPECT_TRUE(reported.empty());
    ui.frame();
    EXPECT_EQ(reported, std::vector<int>{1});
    ui.frame(10);
    EXPECT_EQ(reported, std::vector<int>{1});
    // Three items fill the viewport and no more are requested, not even during the extra frames.
    ASSERT_EQ(fetches.size(), 3u);
    for (const Fetch& f : fetches) EXPECT_FALSE(f.wasInitialised);
}

TEST_F(SnapCarouselTest, MovePanelPlacesAnItemAtAnOffsetAndUpdatesTheSnappedIndexAtOnce) {
    // The offset is measured from the viewport's left edge to the item's left edge: (600 - 200) /
    // 2 = 200 puts the item's centre at 300.
    list->movePanelToItemIndex(1, (600 - 200) * 0.5f);
    EXPECT_FLOAT_EQ(worldX(1), 300) << "item 1 centred";
    EXPECT_EQ(list->snappedItemIndex(), 1);
    EXPECT_FLOAT_EQ(worldX(0), 100);
    EXPECT_FLOAT_EQ(worldX(2), 500);

    list->movePanelToItemIndex(3, 0);  // item 3 at the left edge: item 4 in the centre
    EXPECT_EQ(list->snappedItemIndex(), 4);
    EXPECT_EQ(shownIndices(), (std::vector<int>{3, 4, 5}));
    EXPECT_FLOAT_EQ(worldX(4), 300);
    ui.frame();
    // Index 1 was snapped for a moment, but no frame ran in between, so it is not reported.
    EXPECT_EQ(reported, std::vector<int>{4}) << "only the index reported after the moves";
    // Pooled: items 0..2 went back to the pool and were reused for 3..5.
    ASSERT_EQ(fetches.size(), 6u);
    for (size_t i = 3; i < 6; ++i) EXPECT_TRUE(fetches[i].wasInitialised) << fetches[i].index;
    EXPECT_EQ(view->findByPath("Content")->childCount(), 4u) << "template + three pooled objects";
}

TEST_F(SnapCarouselTest, SnapTargetMovesSmoothlyWithTheGivenRate) {
    list->movePanelToItemIndex(1, 200);
    ui.frame();
    reported.clear();
    list->setSnapTargetItemIndex(3);
    ui.frame();
    // First step: SmoothDamp of the content's left edge from rest, time 0.1.
    float vel = 0;
    // Centring item 3 (x = 700 at rest) on 300 needs the content's left edge at -400. Item 2 rests
    // at 500, so its position is that edge plus 500.
    float expectLeft = mathf::smoothDamp(0, -400, vel, 0.1f, 1.0f / 60);
    SnapCarouselItem* item2 = list->shownItemByIndex(2);
    ASSERT_NE(item2, nullptr);
    EXPECT_NEAR(worldX(2), expectLeft + 500, 1e-2);
    ui.frame(60);
    EXPECT_FLOAT_EQ(worldX(3), 300);
    // The target returns to -1 once the move has finished.
    EXPECT_EQ(list->snapTargetItemIndex(), -1);
    EXPECT_EQ(list->snappedItemIndex(), 3);
    // Item 2 crosses the centre on the way and is reported as well, in the order of passing.
    EXPECT_EQ(reported, (std::vector<int>{2, 3}));
}

TEST_F(SnapCarouselTest, ReleaseSnapsToTheItemNearestTheCentre) {
    list->movePanelToItemIndex(3, 0);  // item 4 centred
    ui.frame();
    reported.clear();
    auto dragAndHold = [&](float dx) {
        ui.down(0, 300, 650);
        ui.frame();
        ui.move(0, 300 - 11, 650);  // past the threshold: the drag starts here
        ui.frame();
        // The drag counts from the point where it began, 11 pixels to the left of the press, so dx
        // is the true scroll distance.
        ui.move(0, 300 - 11 + dx, 650);
        // Without the pause the remaining speed could carry the list on, and the nearest item
        // would no longer depend on dx alone.
        ui.frame(30);  // hold still: the scroll speed decays
        ui.up(0, 300 - 11 + dx, 650);
        ui.frame(90);
    };
    dragAndHold(-60);  // less than half an item: back to item 4
    EXPECT_FLOAT_EQ(worldX(4), 300);
    EXPECT_TRUE(reported.empty());
    // Items are 200 wide, so the nearest one changes after 100: a drag of 60 returns and one of
    // 130 moves on.
    dragAndHold(-130);  // past half an item: on to item 5
    EXPECT_FLOAT_EQ(worldX(5), 300);
    EXPECT_EQ(list->snappedItemIndex(), 5);
    EXPECT_EQ(reported, std::vector<int>{5});

    // A fling far past the start ends on the first slot.
    ui.down(0, 100, 650);
    ui.frame();
    ui.move(0, 150, 650);
    ui.frame();
    ui.move(0, 1000, 650);
    ui.frame();
    ui.up(0, 1000, 650);
    ui.frame(300);
    EXPECT_EQ(list->snappedItemIndex(), 0);
    // Slot 0 can be centred too, which leaves the content's left edge 200 inside the viewport.
    EXPECT_FLOAT_EQ(worldX(0), 300);
    EXPECT_EQ(reported.back(), 0);
}

TEST_F(SnapCarouselTest, DragCancelsASnapMove) {
    list->setSnapTargetItemIndex(5);
    // Three frames are too few to finish the move, so the drag interrupts a snap that is still
    // running.
    ui.frame(3);
    ui.down(0, 300, 650);
    ui.frame();
    ui.move(0, 320, 650);
    ui.frame();
    EXPECT_EQ(list->snapTargetItemIndex(), -1);
    ui.up(0, 320, 650);
    ui.frame();
}

TEST_F(SnapCarouselTest, BadTemplateNameAndMissingScrollRectAreErrors) {
    LogCapture log;
    // The error is expected, so it is kept off the console while the capture still records it. The
    // message carries the name of the list's object, Scroll.
    Log::setConsoleEnabled(false);
    EXPECT_EQ(list->newItem("NoSuchItem"), nullptr);
    Log::setConsoleEnabled(true);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"SnapCarousel Scroll: no item template named NoSuchItem"});
    GameObject* bare = ui.box("Bare", 0, 0, 10, 10);
    auto* c = bare->addComponent<SnapCarousel>();
    // An unknown template name is logged and yields null, whereas a list without a ScrollRect on
    // its object throws on initialization.
    EXPECT_THROW(c->initialize(3, nullptr), std::logic_error);
}

}  // namespace

namespace {

TEST_F(SnapCarouselTest, ASettledListStaysStill) {
    list->setSnapTargetItemIndex(4);
    // Two seconds are ample for the snap to end, so what follows observes a list at rest.
    ui.frame(120);
    Vector2 rest = scroll->content()->anchoredPosition();
    int changes = 0;
    scroll->onValueChanged().addListener([&](Vector2) { ++changes; });
    ui.frame(30);
    // The comparison is exact on purpose: a list that kept writing tiny corrections would drift or
    // keep raising change events.
    EXPECT_EQ(scroll->content()->anchoredPosition(), rest);
    EXPECT_EQ(changes, 0);
}

}  // namespace
