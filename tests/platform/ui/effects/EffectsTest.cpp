/*
 * Checks how a transition and a shine effect change the geometry, hit testing and pixels of a 100
 * x 100 image. The tests set an effect's factor directly or start a tween, then read the image's
 * mesh, the raycast results or a headless frame. Expected vertex alphas come from the effect's own
 * visibilityAt() or bandAlphaAt(), so checks against fixed numbers pin those curves as well.
 * Tweens live in state shared between tests and are advanced here by Tweens::update(), so the
 * fixture clears them after each test.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "../UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRenderer.h"
#include "engine/prefab/PrefabBuilder.h"
#include "engine/ui/GraphicComponents.h"
#include "engine/ui/effects/EffectComponents.h"
#include "engine/ui/effects/UIShineEffect.h"
#include "engine/ui/effects/UITransitionEffect.h"

using namespace engine;
using namespace uitest;

namespace {

class UiEffects : public UiTest {
protected:
    // TransitionShowTweensTheFactor ends with its hide a quarter done. The tween state is static,
    // so without this the leftover would reach the next test and could upset its activeCount()
    // check.
    void TearDown() override { Tweens::clear(); }
    // A 100 x 100 image with its rectangle's bottom-left corner at local (0, 0).
    Image* square() {
        Image* img = makeImage("Img", root, {0, 0}, {100, 100});
        img->rectTransform()->setPivot({0, 0});
        return img;
    }
};

TEST_F(UiEffects, TransitionFactorHidesShowsAndWipesSoftly) {
    Image* img = square();
    auto* fx = img->gameObject()->addComponent<UITransitionEffect>();
    EXPECT_EQ(fx->effectFactor(), 1);
    EXPECT_EQ(img->mesh().vertices.size(), 4u);  // fully shown: untouched
    fx->setEffectFactor(0);
    EXPECT_TRUE(img->mesh().empty());
    fx->setEffectFactor(-3);
    EXPECT_EQ(fx->effectFactor(), 0);

    // Halfway with softness 0.2: the edge is at 0.6; alpha 1 up to 0.4, 0 from 0.6.
    fx->setSoftness(0.2f);
    fx->setEffectFactor(0.5f);
    EXPECT_FLOAT_EQ(fx->visibilityAt(0.3f), 1);
    // The soft edge falls from 1 at 0.4 to 0 at 0.6, so the middle gives (0.6 - 0.5) / 0.2 = 0.5.
    EXPECT_NEAR(fx->visibilityAt(0.5f), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(fx->visibilityAt(0.7f), 0);
    Mesh m = img->mesh();
    float maxX = 0;
    for (const auto& v : m.vertices) {
        maxX = std::max(maxX, v.position.x);
        // Dividing x by 100 gives the position along the wipe, because the pivot puts the left
        // edge at 0. The tolerance of 1 covers rounding to an 8-bit alpha.
        const float expected = 255 * fx->visibilityAt(v.position.x / 100);
        EXPECT_NEAR(v.color.a, expected, 1) << "at x " << v.position.x;
    }
    EXPECT_NEAR(maxX, 60, 1e-3);  // the hidden part is dropped

    // Wiping upwards instead.
    fx->setAngle(90);
    m = img->mesh();
    for (const auto& v : m.vertices) EXPECT_LE(v.position.y, 60 + 1e-3);

    // Fade mode scales the alpha evenly.
    fx->setMode(UITransitionEffect::Mode::Fade);
    m = img->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    // Half of 255 is 127.5, which rounds to 128.
    for (const auto& v : m.vertices) EXPECT_EQ(v.color.a, 128);
}

TEST_F(UiEffects, HiddenTransitionCanLetTapsThrough) {
    Image* img = square();
    auto* fx = img->gameObject()->addComponent<UITransitionEffect>();
    fx->setEffectFactor(0);
    EXPECT_FALSE(raycastAll({250, 200}).empty());  // hidden graphics still catch taps by default
    fx->setPassRayOnHidden(true);
    EXPECT_TRUE(raycastAll({250, 200}).empty());
    // Passing taps through applies to the hidden state: at factor 0.1 the image catches them again
    // with the flag still set.
    fx->setEffectFactor(0.1f);
    EXPECT_FALSE(raycastAll({250, 200}).empty());
}

TEST_F(UiEffects, TransitionShowTweensTheFactor) {
    Image* img = square();
    auto* fx = img->gameObject()->addComponent<UITransitionEffect>();
    fx->setEffectFactor(0);
    fx->show(2);
    Tweens::update(1, 1);
    EXPECT_NEAR(fx->effectFactor(), 0.5f, 1e-5);
    Tweens::update(1, 1);
    // The finished tween lands exactly on its end value, so no tolerance is needed.
    EXPECT_EQ(fx->effectFactor(), 1);
    fx->hide(1);
    Tweens::update(0.25, 0.25);
    EXPECT_NEAR(fx->effectFactor(), 0.75f, 1e-5);
}

TEST_F(UiEffects, ShineAddsABandOverlayInThePicturesShape) {
    Image* img = square();
    auto* shine = img->gameObject()->addComponent<UIShineEffect>();
    shine->setRotation(0);  // an upright band sweeping left to right
    shine->setWidth(0.2f);
    shine->setBrightness(0.8f);
    EXPECT_EQ(img->meshParts().size(), 1u);  // factor 0: no band
    shine->setEffectFactor(0.5f);              // centre at 0.5
    const auto& parts = img->meshParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].mesh.vertices.size(), 4u);  // the picture itself is untouched
    EXPECT_EQ(parts[1].variant, TextureVariant::Silhouette);
    uint8_t peak = 0;
    for (const auto& v : parts[1].mesh.vertices) {
        // Width 0.2 around the centre 0.5 covers 0.4 to 0.6, which is x 40 to 60 on this image.
        EXPECT_GE(v.position.x, 40 - 1e-3);
        EXPECT_LE(v.position.x, 60 + 1e-3);
        EXPECT_EQ(v.color.r, 255);
        EXPECT_NEAR(v.color.a, 255 * shine->bandAlphaAt(v.position.x / 100), 1);
        peak = std::max(peak, v.color.a);
    }
    // Brightness 0.8 x 255 = 204; it is met exactly, so a vertex must lie on the band's centre
    // line.
    EXPECT_EQ(peak, 204);
    shine->setEffectFactor(1);
    EXPECT_EQ(img->meshParts().size(), 1u);
}

TEST_F(UiEffects, ShinePlaysOnceAndRests) {
    Image* img = square();
    auto* shine = img->gameObject()->addComponent<UIShineEffect>();
    bool done = false;
    shine->play(1).onComplete([&] { done = true; });
    Tweens::update(0.5, 0.5);
    EXPECT_NEAR(shine->effectFactor(), 0.5f, 1e-5);
    shine->play(1);  // restarts: the first sweep is replaced
    EXPECT_EQ(shine->effectFactor(), 0);
    Tweens::update(1, 1);
    // A finished sweep puts the factor back to 0 instead of leaving it at 1.
    EXPECT_EQ(shine->effectFactor(), 0);
    EXPECT_FALSE(done);  // the replaced sweep never completed
    EXPECT_EQ(Tweens::manager().activeCount(), 0);
}

TEST_F(UiEffects, ShineBrightensThePictureWhereTheBandIs) {
    auto renderer = Renderer::createHeadless(int(kW), int(kH));
    UIRenderer::of(world).attachRenderer(renderer.get());
    Image* img = square();  // screen x 200..300, y 150..250
    img->setColor({1, 0, 0, 1});
    auto* shine = img->gameObject()->addComponent<UIShineEffect>();
    shine->setRotation(0);
    shine->setEffectFactor(0.5f);
    world.runFrame();
    const PixelBuffer px = renderer->readPixels();
    const Color32 inBand = px.atScreen(250, 200), outside = px.atScreen(210, 200);
    EXPECT_EQ(outside.g, 0);
    EXPECT_NEAR(inBand.r, 255, 2);
    // White at the band's alpha over red (the pixel centre is at d = 0.505).
    EXPECT_NEAR(inBand.g, 255 * shine->bandAlphaAt(0.505f), 3);
    // Keeps the comparison above from passing with a faint band, should bandAlphaAt() return a
    // small value.
    EXPECT_GT(inBand.g, 130);
    // The renderer is a local and dies before the fixture's world, so the raw pointer handed over
    // above has to be dropped first.
    UIRenderer::of(world).attachRenderer(nullptr);
}

TEST_F(UiEffects, EffectsAreNamedInTemplates) {
    // Both registrations run before the template is built, so that the component type names in the
    // JSON can be resolved.
    registerGraphicComponents();
    registerEffectComponents();
    PrefabBuilder builder(world, "fx.prefab");
    GameObject* go = builder.buildTemplate(Json::parse(R"({"name": "Fx", "rectTransform": {}, "components": [
        {"type": "Image"},
        {"type": "UITransitionEffect", "effectFactor": 0.25, "mode": "Fade", "passRayOnHidden": true},
        {"type": "UIShineEffect", "width": 0.5, "rotation": 10, "brightness": 0.9}]})"));
    auto* fx = go->getComponent<UITransitionEffect>();
    EXPECT_FLOAT_EQ(fx->effectFactor(), 0.25f);
    EXPECT_EQ(fx->mode(), UITransitionEffect::Mode::Fade);
    EXPECT_TRUE(fx->passRayOnHidden());
    auto* shine = go->getComponent<UIShineEffect>();
    EXPECT_FLOAT_EQ(shine->width(), 0.5f);
    EXPECT_FLOAT_EQ(shine->rotation(), 10);
    EXPECT_FLOAT_EQ(shine->brightness(), 0.9f);
}

}  // namespace
