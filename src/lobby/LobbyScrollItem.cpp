/*
 * Maps an item's world x to a squeeze and pushes it onto the item's graphics and first child. Init
 * has to come first, because Refresh does nothing until it has the slot positions. From then on
 * lateUpdate runs Refresh each frame, after that frame's movement, and the remembered x skips the
 * work for an item at rest.
 */
#include "lobby/LobbyScrollItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// A ratio that is not a number (coinciding slots) counts as the full squeeze.
float orOne(float v) { return std::isnan(v) ? 1.0f : v; }

}  // namespace

LobbyScrollItem::Squeeze LobbyScrollItem::SqueezeAt(const LobbyScrollItemData& d, float x) {
    Squeeze s;
    float t = 0;
    if (x > d.middleWorldPosX) {
        t = orOne(clamp01((x - d.middleWorldPosX) / (d.rightWorldPosX - d.middleWorldPosX)));
        s.leftScale = 1 - 0.1f * t;
        s.rightScale = 1;
    } else {
        // u runs the other way from t: 0 at the left slot, 1 at the centre.
        float u = orOne(clamp01((x - d.leftWorldPosX) / (d.middleWorldPosX - d.leftWorldPosX)));
        s.rightScale = 0.9f + 0.1f * u;
        s.leftScale = 1;
        t = 1 - u;
    }
    s.contentScale = {1 - 0.34f * t, 1 - 0.17f * t, 1};
    return s;
}

void LobbyScrollItem::Init(std::shared_ptr<LobbyScrollItemData> sharedData) {
    data = std::move(sharedData);
    graphics.clear();
    scaleModifiers.clear();
    for (engine::Graphic* g : gameObject()->getComponentsInChildren<engine::Graphic>(true)) {
        graphics.emplace_back(g);
        ScaleModifier* m = g->gameObject()->getComponent<ScaleModifier>();
        if (!m) m = g->gameObject()->addComponent<ScaleModifier>();
        scaleModifiers.emplace_back(m);
    }
    engine::GameObject* first = gameObject()->child(0);
    scaleRect = first ? first->transform() : nullptr;
    // No real position equals this, so the next Refresh applies the squeeze even if the item has
    // not moved.
    lastWorldPosX = -FLT_MAX;
}

void LobbyScrollItem::lateUpdate() { Refresh(); }

void LobbyScrollItem::Refresh() {
    if (!data) return;
    const float x = transform()->position().x;
    if (x == lastWorldPosX) return;
    const Squeeze s = SqueezeAt(*data, x);
    for (auto& m : scaleModifiers) {
        if (!m) continue;
        m->setLeftScale(s.leftScale);
        m->setRightScale(s.rightScale);
    }
    for (auto& g : graphics)
        if (g) g->setVerticesDirty();
    if (scaleRect) scaleRect->setLocalScale(s.contentScale);
    lastWorldPosX = x;
}
