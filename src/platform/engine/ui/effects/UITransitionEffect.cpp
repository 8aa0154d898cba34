/*
 * Hides part of a graphic by lowering vertex alpha and dropping triangles that end up invisible.
 * modifyMesh takes the cut positions from the factor and softness, and the alpha from
 * visibilityAt, so both must use the same edge formula. show and hide only tween the factor; the
 * setters mark the component dirty when a value really changes.
 */
#include "engine/ui/effects/UITransitionEffect.h"

#include <algorithm>

#include "engine/base/AssignIfChanged.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshSlicing.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/effects/EffectGeometry.h"

namespace engine {

void UITransitionEffect::setEffectFactor(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    if (assignIfChanged(factor_, f)) markDirty();
}

void UITransitionEffect::setMode(Mode m) {
    if (assignIfChanged(mode_, m)) markDirty();
}

void UITransitionEffect::setSoftness(float s) {
    // The lower bound matters because visibilityAt divides by the softness.
    s = std::clamp(s, 0.01f, 1.0f);
    if (assignIfChanged(softness_, s)) markDirty();
}

void UITransitionEffect::setAngle(float degrees) {
    if (assignIfChanged(angle_, degrees)) markDirty();
}

Tween UITransitionEffect::show(float duration) {
    // The Ref is tested in both callbacks, so a tween that outlives the component writes nothing.
    // The getter supplies the current factor, so showing can start from a half-hidden state.
    Ref<UITransitionEffect> self(this);
    return Tweens::toFloat([self] { return self ? self->effectFactor() : 1.0f; },
                           [self](float f) { if (self) self->setEffectFactor(f); }, 1, duration,
                           UITweens::targetOf(*this))
        .setEase(Ease::Linear);
}

Tween UITransitionEffect::hide(float duration) {
    Ref<UITransitionEffect> self(this);
    return Tweens::toFloat([self] { return self ? self->effectFactor() : 0.0f; },
                           [self](float f) { if (self) self->setEffectFactor(f); }, 0, duration,
                           UITweens::targetOf(*this))
        .setEase(Ease::Linear);
}

float UITransitionEffect::visibilityAt(float d) const {
    if (mode_ == Mode::Fade) return factor_;
    // The soft edge travels from -softness (nothing shown) to 1 (all shown).
    const float edge = factor_ * (1 + softness_);
    // With softness 0.2 and factor 0.5 the edge is at 0.6: d = 0.4 is fully shown, 0.5 half shown
    // and 0.6 hidden.
    return mathf::clamp01((edge - d) / softness_);
}

void UITransitionEffect::modifyMesh(Mesh& mesh, const Graphic& graphic) {
    // Both end states return early: fully shown leaves the mesh untouched, and fully hidden
    // empties it, so the code below deals only with factors strictly between 0 and 1.
    if (factor_ >= 1 || mesh.vertices.empty()) return;
    if (factor_ <= 0) {
        mesh.clear();
        return;
    }
    if (mode_ == Mode::Wipe) {
        RectTransform* rt = graphic.rectTransform();
        const auto axis = effects::SweepAxis::across(rt ? rt->rect() : Rect{}, angle_);
        const float edge = factor_ * (1 + softness_);
        // Cut where the ramp starts and ends, so alpha is linear inside each piece.
        sliceMesh(mesh, axis.direction, {axis.cut(edge - softness_), axis.cut(edge)});
        Mesh kept;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            std::vector<UIVertex> tri{mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                                      mesh.vertices[mesh.indices[t + 2]]};
            bool any = false;
            for (UIVertex& v : tri) {
                const float k = visibilityAt(axis.normalised(v.position.xy()));
                // Scales the existing alpha instead of replacing it, so a graphic that is already
                // translucent keeps its look.
                v.color.a = static_cast<uint8_t>(std::lround(v.color.a * k));
                any = any || v.color.a > 0;
            }
            if (any) addPolygon(kept, tri);  // fully hidden pieces are dropped
        }
        mesh = std::move(kept);
        return;
    }
    // Fade is the same at every point, so the mesh needs no cutting.
    for (UIVertex& v : mesh.vertices) v.color.a = static_cast<uint8_t>(std::lround(v.color.a * factor_));
}

// Blocks the hit only when the option is on, the effect is active and the factor is 0; a disabled
// effect never lets taps through.
bool UITransitionEffect::isRaycastLocationValid(Vector2) const {
    return !(passRayOnHidden_ && isActiveAndEnabled() && factor_ <= 0);
}

}  // namespace engine
