// The camera flash: one at a time, faded in and out by its first child.
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/ui/Image.h"
#include "ui/ScreenShotEffect.h"

namespace effecttest {

// The flash keeps its record and component in static members, so they are cleared before the base
// class destroys the world they point into.
class FlashTest : public EffectTest {
protected:
    void TearDown() override {
        ScreenShotEffect::effectData.reset();
        ScreenShotEffect::screenShotEffect = nullptr;
        EffectTest::TearDown();
    }
    static float flashAlpha() {
        auto* flash = ScreenShotEffect::screenShotEffect.get();
        // Alpha is never negative, so -1 marks a flash that is absent or has no image.
        return flash && flash->image ? flash->image->color().a : -1.0f;
    }
};

TEST_F(FlashTest, OneFlashAtATimeFadedInAndOut) {
    // The return value is the time the caller has to wait. Hiding with nothing shown and showing a
    // second time both change nothing and give 0.
    EXPECT_FLOAT_EQ(ScreenShotEffect::HideEffect(), 0.0f);
    EXPECT_FLOAT_EQ(ScreenShotEffect::ShowEffect(), ScreenShotEffect::ShowTime);
    EXPECT_FLOAT_EQ(ScreenShotEffect::ShowEffect(), 0.0f);
    EXPECT_EQ(copiesNamed("ScreenShotEffect"), 1u);
    engine::Ref<ScreenShotEffect> shown = ScreenShotEffect::screenShotEffect;
    ASSERT_TRUE(shown && shown->image);
    EXPECT_EQ(shown->image->gameObject(), shown->gameObject()->child(0));
    EXPECT_FLOAT_EQ(flashAlpha(), 0.0f);
    run(0.15);
    EXPECT_GT(flashAlpha(), 0.2f);
    EXPECT_LT(flashAlpha(), 0.8f);
    run(0.2);
    // 0.35 s have passed since the start, so the fade-in is complete.
    EXPECT_FLOAT_EQ(flashAlpha(), 1.0f);
    // Held: it outlives the template's own lifetime.
    run(2);
    EXPECT_TRUE(shown);
    // The largest float as close time keeps the manager from closing the flash by itself.
    // HideEffect has to end it.
    EXPECT_FLOAT_EQ(ScreenShotEffect::effectData->closeTime, std::numeric_limits<float>::max());

    EXPECT_FLOAT_EQ(ScreenShotEffect::HideEffect(), ScreenShotEffect::ShowTime);
    // The flash is still fading out here, yet it already counts as hidden, so a second call gives
    // 0.
    EXPECT_FLOAT_EQ(ScreenShotEffect::HideEffect(), 0.0f);
    run(0.15);
    ASSERT_TRUE(shown);
    EXPECT_LT(shown->image->color().a, 0.8f);
    // The fade-out has now had 0.4 s in total. The copy is then destroyed, which turns the
    // reference false.
    run(0.25);
    // Closed after the fade; the template makes a new copy for every shot.
    EXPECT_FALSE(shown);
    EXPECT_EQ(copiesNamed("ScreenShotEffect"), 0u);
    EXPECT_FLOAT_EQ(ScreenShotEffect::ShowEffect(), ScreenShotEffect::ShowTime);
    EXPECT_EQ(copiesNamed("ScreenShotEffect"), 1u);
}

TEST_F(FlashTest, AFlashDestroyedFromOutsideIsNoLongerShown) {
    ASSERT_FLOAT_EQ(ScreenShotEffect::ShowEffect(), ScreenShotEffect::ShowTime);
    // Removes the copy behind the effect's back while the static record remains. ShowEffect must
    // notice that the object is gone and start a new flash, not answer 0 as if one were showing.
    engine::destroyImmediate(ScreenShotEffect::effectData->gameObject.get());
    EXPECT_FLOAT_EQ(ScreenShotEffect::ShowEffect(), ScreenShotEffect::ShowTime);
    EXPECT_TRUE(ScreenShotEffect::screenShotEffect);
    run(0.4);
    EXPECT_FLOAT_EQ(flashAlpha(), 1.0f);
}

}  // namespace effecttest
