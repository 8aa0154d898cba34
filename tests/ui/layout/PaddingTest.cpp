/*
 * Simulates a screen notch through a setting and checks that PaddingManager moves stretched panels
 * out of the way. A test creates the manager with Init, adds panels and runs frames; the manager
 * compares the safe area with the last one seen and pads its registered items when it changes.
 * SetUp provides the host object that Init requires.
 */
#include "LayoutFixture.h"
#include "engine/base/Settings.h"
#include "ui/PaddingItem.h"
#include "ui/PaddingManager.h"

class PaddingTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        host_ = engine::GameObject::create("DontDestroyManager");
    }
    void TearDown() override {
        LayoutTest::TearDown();
        // Checked after the application is destroyed, so a static reference that outlived its
        // manager would fail here.
        EXPECT_FALSE(PaddingManager::Instance);
    }
    // The item is only added here; callers run a frame to have it started and padded.
    engine::GameObject* panel(const char* name) {
        engine::GameObject* p = ui(name, nullptr, {0, 0});
        stretch(p);
        p->addComponent<PaddingItem>();
        return p;
    }
    engine::GameObject* host_ = nullptr;
};

TEST_F(PaddingTest, ItemsArePaddedAtStartAndAgainInTheFrameTheSafeAreaChanges) {
    // Starts without a notch. The inner setting further down overrides this value until its scope
    // ends.
    engine::ScopedSetting noNotch("display.notchInset", "0");
    PaddingManager* manager = PaddingManager::Init();
    ASSERT_EQ(PaddingManager::Instance.get(), manager);
    EXPECT_EQ(PaddingManager::Init(), manager);  // once
    engine::GameObject* a = panel("A");
    frame();
    EXPECT_EQ(manager->LastScreenSize, (engine::Vector2Int{1080, 1920}));
    EXPECT_EQ(manager->LastOrientation, ScreenOrientation::Portrait);
    EXPECT_EQ(a->rectTransform()->offsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(manager->itemList.size(), 1u);

    {
        engine::ScopedSetting notch("display.notchInset", "120");
        // A single frame has to be enough both to notice the new safe area and to pad the panel.
        frame();
        // Canvas and screen are both 1080 x 1920 here, so canvas units are pixels.
        EXPECT_EQ(manager->offsetMax, (engine::Vector2{0, -120}));
        EXPECT_EQ(a->rectTransform()->offsetMax(), (engine::Vector2{0, -120}));
        EXPECT_EQ(a->rectTransform()->offsetMin(), (engine::Vector2{0, 0}));
        // 1920 - 120 = 1800 high. The origin stays at 0, so the strip is lost at the top, which is
        // why only offsetMax moves, and downwards.
        EXPECT_EQ(manager->LastSafeArea, (engine::Rect{0, 0, 1080, 1800}));

        // A panel started later is padded at once.
        engine::GameObject* b = panel("B");
        frame();
        EXPECT_EQ(b->rectTransform()->offsetMax(), (engine::Vector2{0, -120}));
        engine::destroyImmediate(b);
        // Destroying panel B also takes it off the manager's list, leaving A.
        EXPECT_EQ(manager->itemList.size(), 1u);
    }
    // The inner setting has ended and the inset is 0 again, so the padding must be undone as well.
    frame();
    EXPECT_EQ(a->rectTransform()->offsetMax(), (engine::Vector2{0, 0}));
}

TEST_F(PaddingTest, OffsetsAreInCanvasUnits) {
    engine::ScopedSetting notch("display.notchInset", "96");
    // Half the screen's 1080 x 1920, so one canvas unit covers two pixels and an inset of 96
    // pixels becomes 48 units.
    canvas_->getComponent<engine::CanvasScaler>()->setReferenceResolution({540, 960});
    PaddingManager::Init();
    engine::GameObject* a = panel("A");
    frame();
    frame();
    EXPECT_EQ(a->rectTransform()->offsetMax(), (engine::Vector2{0, -48}));
    // Refresh puts back offsets changed by someone else.
    a->rectTransform()->setOffsetMax({0, 0});
    // The safe area has not changed since the last frame, so the offsets are reapplied on request,
    // not on a detected change.
    PaddingManager::Refresh();
    EXPECT_EQ(a->rectTransform()->offsetMax(), (engine::Vector2{0, -48}));
}

TEST_F(PaddingTest, InitWithoutTheHostIsAnError) {
    // Destroyed immediately, so the host is already gone when Init looks for it.
    engine::destroyImmediate(host_);
    EXPECT_THROW(PaddingManager::Init(), std::logic_error);
}
