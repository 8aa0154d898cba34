/*
 * Builds the light band as extra geometry instead of changing the graphic's own. modifyParts
 * copies each normal part, cuts the copy along the band and colours it white with the alpha from
 * bandAlphaAt. The setters mark the component dirty only on a real change, and play moves the band
 * by tweening setEffectFactor.
 */
#include "engine/ui/effects/UIShineEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AssignIfChanged.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshSlicing.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/effects/EffectGeometry.h"

namespace engine {

void UIShineEffect::setEffectFactor(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    if (assignIfChanged(factor_, f)) markDirty();
}

void UIShineEffect::setWidth(float w) {
    // The lower bound keeps the half width above zero; bandAlphaAt divides by it.
    w = std::clamp(w, 0.01f, 1.0f);
    if (assignIfChanged(width_, w)) markDirty();
}

void UIShineEffect::setRotation(float degrees) {
    if (assignIfChanged(rotation_, degrees)) markDirty();
}

void UIShineEffect::setBrightness(float b) {
    b = std::clamp(b, 0.0f, 1.0f);
    if (assignIfChanged(brightness_, b)) markDirty();
}

Tween UIShineEffect::play(float duration, bool unscaled) {
    // Stops this component's running tweens before the reset, or an old sweep would keep writing
    // the factor against the new one.
    Tweens::kill(static_cast<Component*>(this));
    setEffectFactor(0);
    Ref<UIShineEffect> self(this);
    return Tweens::toFloat([self] { return self ? self->effectFactor() : 0.0f; },
                           [self](float f) { if (self) self->setEffectFactor(f); }, 1, duration,
                           UITweens::targetOf(*this))
        .setEase(Ease::Linear)
        .setUpdate(unscaled)
        .onComplete([self] {
            if (self) self->setEffectFactor(0);
        });
}

float UIShineEffect::bandAlphaAt(float d) const {
    // The band centre runs from -width/2 (before the start) to 1 + width/2.
    const float half = width_ / 2;
    // With width 0.25 the centre runs from -0.125 to 1.125. At factor 0.5 it is 0.5, and d =
    // 0.5625 gets half the brightness.
    const float centre = -half + factor_ * (1 + width_);
    return brightness_ * mathf::clamp01(1 - std::fabs(d - centre) / half);
}

void UIShineEffect::modifyParts(std::vector<MeshPart>& parts, const Graphic& graphic) {
    if (factor_ <= 0 || factor_ >= 1 || brightness_ <= 0) return;
    RectTransform* rt = graphic.rectTransform();
    // The sweep runs across the band: the band is tilted `rotation` from the vertical.
    const auto axis = effects::SweepAxis::across(rt ? rt->rect() : Rect{}, -rotation_);
    const float half = width_ / 2;
    const float centre = -half + factor_ * (1 + width_);
    // Overlays go into the same vector, so the count is taken first to leave them out of the loop.
    // Parts are reached by index because push_back may move them.
    const size_t original = parts.size();
    for (size_t i = 0; i < original; ++i) {
        if (parts[i].variant != TextureVariant::Normal) continue;
        Mesh band = parts[i].mesh;
        // Alpha rises to the centre and falls after it, so cuts at both edges and the centre leave
        // it linear within each triangle, as vertex interpolation needs.
        sliceMesh(band, axis.direction, {axis.cut(centre - half), axis.cut(centre), axis.cut(centre + half)});
        Mesh lit;
        for (size_t t = 0; t + 2 < band.indices.size(); t += 3) {
            std::vector<UIVertex> tri{band.vertices[band.indices[t]], band.vertices[band.indices[t + 1]],
                                      band.vertices[band.indices[t + 2]]};
            bool any = false;
            for (UIVertex& v : tri) {
                const float a = bandAlphaAt(axis.normalised(v.position.xy()));
                // The vertex's own alpha scales the band: 0.6 at the centre on alpha 128 gives 77.
                v.color = Color32{255, 255, 255, static_cast<uint8_t>(std::lround(a * v.color.a))};
                any = any || v.color.a > 0;
            }
            if (any) addPolygon(lit, tri);
        }
        if (lit.empty()) continue;
        MeshPart overlay;
        overlay.mesh = std::move(lit);
        overlay.textureSlot = parts[i].textureSlot;
        overlay.variant = TextureVariant::Silhouette;
        parts.push_back(std::move(overlay));
    }
}

}  // namespace engine
