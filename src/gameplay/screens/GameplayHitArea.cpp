/*
 * Enlarges the tap area of small graphics and settles overlaps between neighbours. Apply records
 * the original padding and the group, RefreshPadding derives the larger area, and Register puts
 * the component into a member list shared by its group. During a raycast that list is searched for
 * a neighbour whose own area holds the point. Enabling and disabling add and remove the member, so
 * the raw pointers in the list refer to live components.
 */
#include "gameplay/screens/GameplayHitArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/math/Matrix.h"

// About 0.1124: a 100 by 100 target gains 11.24 on each side, and 122.47 squared is about 15000,
// 1.5 times the original 10000.
const float GameplayHitArea::EdgeExpansion = (std::sqrt(GameplayHitArea::AreaMultiplier) - 1.0f) / 2.0f;
std::map<const engine::Transform*, std::shared_ptr<GameplayHitArea::Members>> GameplayHitArea::Groups;

GameplayHitArea* GameplayHitArea::Apply(engine::Graphic* target, engine::Transform* group) {
    if (!target || !group) return nullptr;
    engine::GameObject* object = target->gameObject();
    GameplayHitArea* area = object->getComponent<GameplayHitArea>();
    if (!area) area = object->addComponent<GameplayHitArea>();
    // The original padding is captured once. Reading it again on a later Apply would take the
    // enlarged value as the base and grow the area each time.
    if (!area->initialized) {
        area->graphic = target;
        area->targetRect = target->rectTransform();
        area->originalPadding = target->raycastPadding();
        area->initialized = true;
    }
    if (area->scope.get() != group) {
        area->Unregister();
        area->scope = group;
    }
    area->RefreshPadding();
    // An inactive component is registered later by onEnable.
    if (area->isActiveAndEnabled()) area->Register();
    return area;
}

// Negative padding extends the area outwards. Working from originalPadding, not the current value,
// makes repeated calls give the same result; a padding wider than the rectangle adds nothing.
void GameplayHitArea::RefreshPadding() {
    engine::Graphic* g = graphic.get();
    engine::RectTransform* rt = targetRect.get();
    if (!g || !rt) return;
    const engine::Rect r = rt->rect();
    lastSize_ = {r.width, r.height};
    const engine::Vector4 p = originalPadding;
    const float w = std::max(0.0f, r.width - p.x - p.z) * EdgeExpansion;
    const float h = std::max(0.0f, r.height - p.y - p.w) * EdgeExpansion;
    g->setRaycastPadding({p.x - w, p.y - h, p.z - w, p.w - h});
}

void GameplayHitArea::Register() {
    if (peers || !scope) return;
    std::shared_ptr<Members>& list = Groups[scope.get()];
    if (!list) list = std::make_shared<Members>();
    list->push_back(this);
    peers = list;
}

void GameplayHitArea::Unregister() {
    if (!peers) return;
    peers->erase(std::remove(peers->begin(), peers->end(), this), peers->end());
    if (peers->empty()) {
        // The entry is found by its list, not by scope, because the group's transform may already
        // be gone.
        for (auto it = Groups.begin(); it != Groups.end(); ++it) {
            if (it->second == peers) {
                Groups.erase(it);
                break;
            }
        }
    }
    peers.reset();
}

void GameplayHitArea::onEnable() {
    if (!initialized) return;
    RefreshPadding();
    Register();
}

void GameplayHitArea::onDisable() {
    Unregister();
    if (initialized && graphic) graphic->setRaycastPadding(originalPadding);
}

void GameplayHitArea::onDestroy() { Unregister(); }

void GameplayHitArea::lateUpdate() {
    // The rectangle was resized: the margin follows its size.
    if (!initialized || !targetRect) return;
    const engine::Rect r = targetRect->rect();
    if (r.width != lastSize_.x || r.height != lastSize_.y) RefreshPadding();
}

void GameplayHitArea::visitRefs(engine::RefVisitor& visitor) {
    visitor(graphic);
    visitor(targetRect);
    visitor(scope);
}

// Tests in local space, so rotation and scale are respected; a zero scale has no inverse and
// contains nothing. The upper edges are exclusive, so a point on an edge shared by two aligned
// targets belongs to one.
bool GameplayHitArea::ContainsInOwnArea(engine::Vector2 screenPoint) const {
    engine::RectTransform* rt = targetRect.get();
    if (!rt) return false;
    const engine::Matrix2D world = rt->localToWorldMatrix();
    if (!world.invertible()) return false;
    const engine::Vector2 local = world.inverse().transformPoint(screenPoint);
    const engine::Rect r = rt->rect();
    const engine::Vector4 p = originalPadding;
    return local.x >= r.xMin() + p.x && local.x < r.xMax() - p.z && local.y >= r.yMin() + p.y &&
           local.y < r.yMax() - p.w;
}

bool GameplayHitArea::isRaycastLocationValid(engine::Vector2 screenPoint) const {
    // True accepts the tap. A point in the own area is accepted even where a neighbour overlaps
    // it.
    if (!initialized || !isActiveAndEnabled() || !peers || ContainsInOwnArea(screenPoint)) return true;
    // Only in the enlarged margin: a visible neighbour's own area wins.
    for (GameplayHitArea* other : *peers) {
        if (other == this || !other->graphic) continue;
        engine::Graphic* g = other->graphic.get();
        if (!g->raycastTarget() || !g->isActiveAndEnabled() || g->culled()) continue;
        if (!other->ContainsInOwnArea(screenPoint)) continue;
        // The neighbour must really accept the point. If its raycast consults its own filter, that
        // returns true at once for its own area, so the two cannot call each other endlessly.
        if (g->raycast(screenPoint)) return false;
    }
    return true;
}
