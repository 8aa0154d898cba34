/*
 * Stores the effect settings, marks the effect dirty on each setter call, even for an equal value,
 * and applies the same settings as a shadow or an outline.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::setEffectDistance(Vector2 d) {
    settings_.effectDistance = clampEffectDistance(d);
    markDirty();
}

void Shadow::setEffectColor(Color c) {
    settings_.effectColor = c;
    markDirty();
}

void Shadow::setUseGraphicAlpha(bool on) {
    settings_.useGraphicAlpha = on;
    markDirty();
}

void Shadow::modifyMesh(Mesh& mesh, const Graphic&) { applyShadow(mesh, settings_); }

void Outline::modifyMesh(Mesh& mesh, const Graphic&) { applyOutline(mesh, settings_); }

}  // namespace engine
