// The forgiving hit areas of small targets and the hint button's press
// feedback, on a plain overlay canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/PointerEventData.h"
#include "gameplay/screens/GameplayHitArea.h"
#include "gameplay/screens/TipsClickHaloFeedback.h"

namespace {

class HitAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<engine::World>();
        canvas_ = engine::GameObject::createUI("Canvas");
        canvas_->addComponent<engine::Canvas>();
        group_ = engine::GameObject::createUI("Spots", canvas_);
        world_->runFrame();
    }
    void TearDown() override {
        // Groups is static and outlives the world, so it is emptied after the objects are gone; an
        // entry left behind would upset the count and empty checks of the next test.
        world_.reset();
        GameplayHitArea::Groups.clear();
    }

    // A spot of the given size centred at (x, y) of the canvas centre.
    engine::Image* spot(const char* name, float x, float y, float w = 100, float h = 100,
                        engine::Vector4 padding = {}) {
        engine::GameObject* o = engine::GameObject::createUI(name, group_);
        o->rectTransform()->setSizeDelta({w, h});
        o->rectTransform()->setAnchoredPosition({x, y});
        auto* image = o->addComponent<engine::Image>();
        image->setRaycastPadding(padding);
        return image;
    }
    // The screen point at (x, y) of the canvas centre.
    engine::Vector2 at(float x, float y) const {
        // World and screen coordinates coincide on an overlay canvas, so the group's
        // local-to-world matrix is enough to get a screen point.
        return group_->rectTransform()->localToWorldMatrix().transformPoint({x, y});
    }

    std::unique_ptr<engine::World> world_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* group_ = nullptr;
};

void expectPadding(engine::Vector4 got, engine::Vector4 want) {
    // x and z take from the width, y and w from the height; a negative value lets the area reach
    // beyond the rectangle.
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
    EXPECT_NEAR(got.w, want.w, 1e-3);
}

}  // namespace

TEST_F(HitAreaTest, TheAreaGrowsByHalfAroundWhatThePaddingLeaves) {
    // The margin on each side as a share of the remaining size: 1 + 2 * 0.11237246 is 1.2247449,
    // the square root of 1.5, so width times height comes out 1.5 times as large.
    EXPECT_FLOAT_EQ(GameplayHitArea::EdgeExpansion, 0.11237246f);
    struct Row {
        float w, h;
        engine::Vector4 original, want;
    };
    // The share is taken of what the padding leaves. In the second row 200 - 10 - 10 = 180 gives
    // 20.23 per side, so 10 becomes -10.23; 80 - 0 - 20 = 60 gives 6.74, so 0 becomes -6.74 and 20
    // becomes 13.26. In the third row 40 - 60 is below zero and the padding stays as it was.
    const Row rows[] = {
        {100, 100, {0, 0, 0, 0}, {-11.237246f, -11.237246f, -11.237246f, -11.237246f}},
        {200, 80, {10, 0, 10, 20}, {10 - 180 * 0.11237246f, -60 * 0.11237246f, 10 - 180 * 0.11237246f, 20 - 60 * 0.11237246f}},
        // Padding that leaves nothing adds nothing.
        {40, 40, {30, 30, 30, 30}, {30, 30, 30, 30}},
    };
    for (const Row& row : rows) {
        engine::Image* image = spot("Spot", 0, 0, row.w, row.h, row.original);
        GameplayHitArea::Apply(image, group_->transform());
        expectPadding(image->raycastPadding(), row.want);
        // Destroyed at once, so that the next spot at the same place is alone in its group.
        world_->destroyImmediate(image->gameObject());
    }
    // The 100 x 100 spot takes taps over about 122.5 x 122.5 units.
    engine::Image* alone = spot("Alone", 0, 0);
    GameplayHitArea::Apply(alone, group_->transform());
    // Half of 122.47 is 61.24: 61.2 lies just inside on both axes, 61.3 just outside.
    EXPECT_TRUE(alone->raycast(at(61.2f, -61.2f)));
    EXPECT_FALSE(alone->raycast(at(61.3f, 0)));
    EXPECT_FALSE(alone->raycast(at(0, 61.3f)));
    EXPECT_NEAR(100 - 2 * alone->raycastPadding().x, 122.47f, 0.01f);
}

TEST_F(HitAreaTest, AMarginYieldsToTheOwnAreaOfAVisibleNeighbour) {
    // A and B 100 wide; A's margin reaches 61.24 right of A's centre.
    struct Row {
        const char* what;
        float bCentre;
        bool bVisible;
        float tapX;
        bool aTakes, bTakes;
    };
    // Own areas reach 50 from the centre, enlarged ones 61.24. With B at 110 its own area starts
    // at 60, so a tap at 61 goes to B alone. With B at 120 it starts at 70 and its margin at
    // 58.76, so a tap at 60 lies in both margins and neither gives way. The tap at 10 is short of
    // B's margin, which starts at 48.76 when B is at 110.
    const Row rows[] = {
        {"B's own area inside A's margin", 110, true, 61, false, true},
        {"the margins of both only", 120, true, 60, true, true},
        {"A's margin over a hidden B", 110, false, 61, true, false},
        {"A's own area", 110, true, 10, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Image* a = spot("A", 0, 0);
        engine::Image* b = spot("B", row.bCentre, 0);
        GameplayHitArea::Apply(a, group_->transform());
        GameplayHitArea::Apply(b, group_->transform());
        b->gameObject()->setActive(row.bVisible);
        world_->runFrame();
        EXPECT_EQ(a->raycast(at(row.tapX, 0)), row.aTakes);
        EXPECT_EQ(row.bVisible && b->raycast(at(row.tapX, 0)), row.bTakes);
        world_->destroyImmediate(a->gameObject());
        world_->destroyImmediate(b->gameObject());
        // With its last member gone a group loses its entry altogether; no empty one stays behind.
        EXPECT_TRUE(GameplayHitArea::Groups.empty());
    }
}

TEST_F(HitAreaTest, DisablingRestoresThePaddingAndEnablingEnlargesAgain) {
    engine::Image* a = spot("A", 0, 0, 100, 100, {5, 5, 5, 5});
    GameplayHitArea* area = GameplayHitArea::Apply(a, group_->transform());
    ASSERT_EQ(GameplayHitArea::Groups.count(group_->transform()), 1u);
    area->setEnabled(false);
    expectPadding(a->raycastPadding(), {5, 5, 5, 5});
    EXPECT_FALSE(area->IsRegistered());
    EXPECT_EQ(GameplayHitArea::Groups.count(group_->transform()), 0u);
    area->setEnabled(true);
    // Worked out from the padding the target came with, not from the enlarged one: 100 - 5 - 5 =
    // 90, and 5 - 10.11 = -5.11. Starting from the last result would make the area grow with every
    // enabling.
    expectPadding(a->raycastPadding(), {5 - 90 * 0.11237246f, 5 - 90 * 0.11237246f, 5 - 90 * 0.11237246f,
                                        5 - 90 * 0.11237246f});
    EXPECT_TRUE(area->IsRegistered());
    // A resized target gets a margin of its new size.
    a->rectTransform()->setSizeDelta({200, 100});
    world_->runFrame();
    // Only the width changed: 200 - 5 - 5 = 190, and 5 - 21.35 = -16.35.
    EXPECT_NEAR(a->raycastPadding().x, 5 - 190 * 0.11237246f, 1e-3);
}

TEST_F(HitAreaTest, ApplyingWithAnotherGroupMovesTheTarget) {
    engine::GameObject* other = engine::GameObject::createUI("List", canvas_);
    engine::Image* a = spot("A", 0, 0);
    engine::Image* b = spot("B", 300, 0);
    GameplayHitArea::Apply(a, group_->transform());
    GameplayHitArea::Apply(b, group_->transform());
    // A target belongs to one group at a time: Apply on a registered one takes it out of the old
    // group and puts it into the new. Left in both, it would still count as a neighbour among
    // spots it no longer belongs to.
    GameplayHitArea* moved = GameplayHitArea::Apply(a, other->transform());
    ASSERT_EQ(GameplayHitArea::Groups.count(other->transform()), 1u);
    EXPECT_EQ(*GameplayHitArea::Groups[other->transform()], GameplayHitArea::Members{moved});
    EXPECT_EQ(GameplayHitArea::Groups[group_->transform()]->size(), 1u);
    GameplayHitArea::Apply(b, other->transform());
    // b was the last member left, so its move removes the old group's entry.
    EXPECT_EQ(GameplayHitArea::Groups.count(group_->transform()), 0u);
    EXPECT_EQ(GameplayHitArea::Groups[other->transform()]->size(), 2u);
    // Missing target or group: nothing happens.
    EXPECT_EQ(GameplayHitArea::Apply(nullptr, other->transform()), nullptr);
    EXPECT_EQ(GameplayHitArea::Apply(a, nullptr), nullptr);
}

namespace {

class HaloTest : public HitAreaTest {
protected:
    void SetUp() override {
        HitAreaTest::SetUp();
        button_ = spot("HintBtn", 0, 0, 160, 120);
        halo_ = TipsClickHaloFeedback::Ensure(button_);
        world_->runFrame();
    }
    float scale() const { return button_->gameObject()->transform()->localScale().x; }
    engine::RectTransform* ring() const { return halo_->haloRect.get(); }
    float ringAlpha() const { return halo_->haloImage->color().a; }
    // Calls the handler directly, without a raycast or the event system, so hit areas play no part
    // in the halo tests.
    void down() {
        engine::PointerEventData e;
        halo_->onPointerDown(e);
    }
    void up() {
        engine::PointerEventData e;
        halo_->onPointerUp(e);
    }
    engine::Image* button_ = nullptr;
    TipsClickHaloFeedback* halo_ = nullptr;
};

}  // namespace

TEST_F(HaloTest, TheRingIsDrawnOnceAsAWarmSoftEdgedCircle) {
    auto sprite = TipsClickHaloFeedback::RingSprite();
    // The sprite is shared: a second call gives the same object, not a second 256 x 256 drawing.
    EXPECT_EQ(sprite, TipsClickHaloFeedback::RingSprite());
    EXPECT_EQ(sprite->name(), "TipsClickHaloRingSprite");
    const engine::Texture2D& t = *sprite->texture();
    ASSERT_EQ(t.width(), 256);
    ASSERT_EQ(t.height(), 256);
    struct Row {
        int x, y;
        uint8_t alpha;
    };
    // d = distance from (127.5, 127.5): the centre, inside the hole, the soft
    // inner edge (d = 114.5), the ring's middle (d = 120.5), the soft outer
    // edge (d = 126.5 and 127.5) and the corner outside the circle.
    const Row rows[] = {{127, 127, 0}, {127, 37, 0}, {242, 127, 49}, {248, 127, 255},
                        {254, 127, 127}, {0, 127, 42}, {255, 255, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        const engine::Color32 p = t.getPixel(row.x, row.y);
        EXPECT_EQ(p.a, row.alpha);
        // The colour is the same even where alpha is 0, so blending neighbouring pixels at the
        // edge brings in no other tint.
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 236);
        EXPECT_EQ(p.b, 176);
    }
    // The ring child: centred, as large as the button's larger side, drawn last, silent.
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->gameObject()->name(), "ClickHaloRuntime");
    EXPECT_EQ(ring()->sizeDelta(), (engine::Vector2{160, 160}));
    EXPECT_EQ(ring()->gameObject()->siblingIndex(), static_cast<int>(button_->gameObject()->childCount()) - 1);
    // The ring lies over the button; as a raycast target it would take the button's taps.
    EXPECT_FALSE(halo_->haloImage->raycastTarget());
    EXPECT_FLOAT_EQ(ring()->localScale().x, 0.06f);
    EXPECT_FLOAT_EQ(ringAlpha(), 0.0f);
}

TEST_F(HaloTest, ElasticReturnOvershootsThenSettles) {
    struct Row {
        float t, k;
    };
    // The factor is the share of the way from the pressed scale back to 1, and it may pass 1. From
    // 0.95 the peak of 2.2 gives 0.95 + 0.05 * 2.2 = 1.06, and the dip to 0.7 gives 0.985; the
    // loop below looks for these two scales.
    for (const Row& row : {Row{0, 0}, Row{0.225f, 1.1f}, Row{0.45f, 2.2f}, Row{0.72f, 0.7f}, Row{1, 1}})
        EXPECT_NEAR(TipsClickHaloFeedback::ElasticFactor(row.t), row.k, 1e-5) << row.t;

    down();
    world_->runFor(0.2);
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    up();
    float highest = 0, lowestAfterPeak = 2;
    bool peaked = false;
    for (int frame = 0; frame < 30; ++frame) {
        world_->runFrame();
        highest = std::max(highest, scale());
        // The first frame below the maximum marks the peak as passed. The dip is looked for only
        // from there, or the start near 0.95 would count as the lowest value.
        if (scale() < highest) peaked = true;
        if (peaked) lowestAfterPeak = std::min(lowestAfterPeak, scale());
    }
    // Frames need not fall exactly on the peak or the dip, hence the tolerance.
    EXPECT_NEAR(highest, 1.06f, 0.006f);
    EXPECT_NEAR(lowestAfterPeak, 0.985f, 0.006f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(HaloTest, AShortPressReturnsFromWhereItGotAndTheRingPulsesAndRestarts) {
    down();  // its first step shrinks at once
    const float reached = scale();
    EXPECT_LT(reached, 1.0f);
    EXPECT_GT(reached, 0.95f);
    up();
    // The elastic return starts from the scale reached: the first step swells past it.
    EXPECT_GT(scale(), reached);
    // The ring fades in over the first 12 % of 0.46 s, peaks near 0.55 and grows.
    float peakAlpha = 0;
    for (int frame = 0; frame < 12; ++frame) {
        world_->runFrame();
        peakAlpha = std::max(peakAlpha, ringAlpha());
    }
    // The level expected at the end of the fade-in is 0.55 * 0.88 = 0.484, not the full 0.55.
    EXPECT_NEAR(peakAlpha, 0.55f * (1 - 0.12f), 0.06f);
    const float grown = ring()->localScale().x;
    EXPECT_GT(grown, 0.8f);
    // A release while the pulse runs restarts it from 0.06.
    down();
    up();
    // No frame has run since the value above 0.8 was read, so the reset comes from the handlers
    // themselves.
    EXPECT_LT(ring()->localScale().x, 0.2f);
    // Longer than the 0.46 s of a pulse, after which the ring is back at rest.
    world_->runFor(0.5);
    EXPECT_FLOAT_EQ(ring()->localScale().x, 0.06f);
    EXPECT_FLOAT_EQ(ringAlpha(), 0.0f);
    // Disabling mid-press puts everything back.
    down();
    world_->runFrame();
    // Disabling has to clear pressed as well, or the release that comes later would start a return
    // on a button already restored.
    halo_->setEnabled(false);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(halo_->pressed);
    up();  // not pressed any more: nothing starts
    world_->runFrame();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}
