/*
 * Animates a button's scale and a ring child in answer to pointer events, with one routine for
 * each. Pointer down starts the shrink; the matching pointer up starts the elastic return and the
 * ring. The scale read in awake is the base of every scale target, and the two routine handles let
 * a new animation replace the running one. Disabling stops both and puts the scale and the ring
 * back to rest.
 */
#include "gameplay/screens/TipsClickHaloFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/Time.h"
#include "engine/image/Texture2D.h"

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Smoothstep: the slope is zero at both ends, so the pieces of ElasticFactor join without a kink.
float smooth(float u) {
    u = clamp01(u);
    return u * u * (3 - 2 * u);
}

engine::Vector3 scaled(engine::Vector3 v, float f) { return {v.x * f, v.y * f, v.z * f}; }

std::shared_ptr<engine::Sprite> makeRingSprite() {
    using F = TipsClickHaloFeedback;
    const int size = F::RingTextureSize;
    const float outer = size * F::RingOuterRatio;
    // For 256 pixels the outer radius is 128 and the inner one 128 - 14.08 = 113.92. At distance
    // 120 both edge factors clamp to 1 and alpha is 255; at 127 the outer factor is 1/3 and alpha
    // is 85.
    const float inner = outer - size * F::RingThicknessRatio;
    // Pixel indices run from 0 to 255, so the middle lies between two pixels at 127.5; this keeps
    // the ring symmetric.
    const float centre = (size - 1) / 2.0f;
    std::vector<engine::Color32> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - centre, y - centre);
            const float a = clamp01((outer - d) / F::RingFeatherPixels) * clamp01((d - inner) / F::RingFeatherPixels);
            // nearbyint rounds halves to even in the default rounding mode.
            const auto alpha = static_cast<uint8_t>(std::nearbyint(clamp01(a) * 255.0f));
            // Clear pixels get the ring's colour too, so filtering at the edge does not blend in a
            // different one.
            pixels[static_cast<size_t>(y) * size + x] = {255, 236, 176, alpha};
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->setPixels32(std::move(pixels));
    return engine::Sprite::create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)},
                                  {size / 2.0f, size / 2.0f}, 100, {}, "TipsClickHaloRingSprite");
}

}  // namespace

std::shared_ptr<engine::Sprite> TipsClickHaloFeedback::RingSprite() {
    // Made on first use and kept for the whole run.
    static const std::shared_ptr<engine::Sprite> ring = makeRingSprite();
    return ring;
}

float TipsClickHaloFeedback::ElasticFactor(float t) {
    // The result is a share of the way from start to target and not a scale. Going from 0.95 to 1,
    // the peak of 2.2 gives 0.95 + 0.05 * 2.2 = 1.06, and the dip of 0.7 gives 0.985.
    if (t < 0.45f) return 2.2f * smooth(t / 0.45f);
    if (t < 0.72f) return 2.2f + (0.7f - 2.2f) * smooth((t - 0.45f) / 0.27f);
    return 0.7f + (1.0f - 0.7f) * smooth((t - 0.72f) / 0.28f);
}

TipsClickHaloFeedback* TipsClickHaloFeedback::Ensure(engine::Component* target) {
    if (!target) return nullptr;
    engine::GameObject* object = target->gameObject();
    if (auto* existing = object->getComponent<TipsClickHaloFeedback>()) return existing;
    return object->addComponent<TipsClickHaloFeedback>();
}

void TipsClickHaloFeedback::awake() {
    selfRect = gameObject()->rectTransform();
    // Has to be read before any press changes the scale, since all later targets are multiples of
    // it.
    baseScale = gameObject()->transform()->localScale();
}

void TipsClickHaloFeedback::onEnable() {
    // A rectangle with no width yet would give the ring the default side, so creation is then left
    // to the first release.
    if (selfRect && selfRect->rect().width > 1) EnsureHalo();
}

void TipsClickHaloFeedback::onDisable() {
    // Clearing the flag makes a pointer up that arrives later a no-op. The routines are stopped
    // before the reset so that neither writes over it.
    pressed = false;
    stopRoutine(scaleRoutine);
    stopRoutine(haloRoutine);
    gameObject()->transform()->setLocalScale(baseScale);
    ResetHalo();
}

void TipsClickHaloFeedback::visitRefs(engine::RefVisitor& visitor) {
    visitor(selfRect);
    visitor(haloRect);
    visitor(haloImage);
}

void TipsClickHaloFeedback::EnsureHalo() {
    if (haloRect && haloImage) return;
    // The copy constructor copies no refs, so a copied button that brought its ring child along
    // finds it by name and does not add a second one.
    engine::GameObject* halo = gameObject()->findChild(HaloNodeName);
    if (!halo) {
        halo = engine::GameObject::createUI(HaloNodeName);
        halo->setParent(gameObject(), false);
    }
    haloRect = halo->rectTransform();
    haloImage = halo->getComponent<engine::Image>();
    if (!haloImage) haloImage = halo->addComponent<engine::Image>();
    engine::Image* image = haloImage.get();
    image->setSprite(RingSprite());
    image->setType(engine::Image::Type::Simple);
    image->setPreserveAspect(true);
    // The ring is the last sibling and lies over the button's other children, so it must not catch
    // the pointer.
    image->setRaycastTarget(false);
    float side = 0;
    if (selfRect) side = std::max(selfRect->rect().width, selfRect->rect().height);
    // The negated test sends a NaN side to the default as well.
    if (!(side > 1)) side = DefaultHaloSide;
    engine::RectTransform* rt = haloRect.get();
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition({0, 0});
    rt->setSizeDelta({side, side});
    halo->setAsLastSibling();
    ResetHalo();
}

void TipsClickHaloFeedback::ResetHalo() {
    if (haloRect) haloRect->setLocalScale({HaloStartScale, HaloStartScale, HaloStartScale});
    SetHaloAlpha(0);
}

void TipsClickHaloFeedback::SetHaloAlpha(float alpha) {
    engine::Image* image = haloImage.get();
    if (!image) return;
    engine::Color c = image->color();
    c.a = clamp01(alpha);
    image->setColor(c);
}

void TipsClickHaloFeedback::onPointerDown(engine::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    pressed = true;
    StartScale(PressScale, PressDuration, false);
}

void TipsClickHaloFeedback::onPointerUp(engine::PointerEventData&) {
    if (!pressed) return;
    pressed = false;
    if (!isActiveAndEnabled()) return;
    StartScale(1, ReleaseDuration, true);
    EnsureHalo();
    stopRoutine(haloRoutine);
    haloRoutine = startRoutine(HaloRoutine());
}

void TipsClickHaloFeedback::StartScale(float factor, float duration, bool elastic) {
    // Two scale routines would both write the local scale every frame. The target comes from
    // baseScale and not from the current scale, so quick repeated presses do not shrink the button
    // further and further.
    stopRoutine(scaleRoutine);
    scaleRoutine = startRoutine(ScaleRoutine(scaled(baseScale, factor), duration, elastic));
}

engine::Routine TipsClickHaloFeedback::ScaleRoutine(engine::Vector3 target, float duration, bool elastic) {
    engine::Transform* transform = gameObject()->transform();
    // Starting from the present scale lets a release in the middle of the shrink carry on without
    // a jump.
    const engine::Vector3 start = transform->localScale();
    float elapsed = 0;
    while (true) {
        // Tested before time is added, so the frame with t = 1 is still shown and the exact target
        // is set one frame later. A zero duration ends here, before the division.
        if (elapsed >= duration) {
            transform->setLocalScale(target);
            co_return;
        }
        elapsed += static_cast<float>(engine::Time::unscaledDeltaTime());
        const float t = clamp01(elapsed / duration);
        const float k = elastic ? ElasticFactor(t) : t;
        transform->setLocalScale({start.x + (target.x - start.x) * k, start.y + (target.y - start.y) * k,
                                  start.z + (target.z - start.z) * k});
        co_await engine::nextFrame();
    }
}

engine::Routine TipsClickHaloFeedback::HaloRoutine() {
    float elapsed = 0;
    while (true) {
        if (elapsed >= HaloDuration) {
            ResetHalo();
            co_return;
        }
        elapsed += static_cast<float>(engine::Time::unscaledDeltaTime());
        const float t = clamp01(elapsed / HaloDuration);
        // Ease-out growth: halfway through, the bracket is 0.75 and the scale is already 0.06 +
        // 1.29 * 0.75 = 1.0275.
        const float s = HaloStartScale + (HaloEndScale - HaloStartScale) * (1 - (1 - t) * (1 - t));
        if (haloRect) haloRect->setLocalScale({s, s, s});
        // Fade-in times fade-out. At t = 0.12 the fade-in is complete and alpha is 0.88 * 0.55 =
        // 0.484, the highest value it reaches.
        SetHaloAlpha((1 - t) * clamp01(t / HaloFadeInRatio) * HaloPeakAlpha);
        co_await engine::nextFrame();
    }
}
