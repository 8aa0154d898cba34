#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
std::vector<RaycastHit> castOver(World& world, Vector2 point, const GraphicRaycaster* only) {
    std::vector<RaycastHit> hits;
    for (const DrawItem& item : CanvasWalk::collect(world)) {
        if (!item.raycaster || item.culled) continue;
        // The clip cuts what is drawn, also under a canvas that sorts on its
        // own (where the filter walk, and so the clip's own filter, stops).
        if (item.clip && !item.clip->contains(point)) continue;
        if (only && item.raycaster != only) continue;
        Graphic* g = item.graphic;
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        if (!g->raycast(point)) continue;
        RaycastHit hit;
        hit.gameObject = g->gameObject();
        hit.graphic = g;
        hit.canvas = item.canvas;
        hit.depth = item.depth;
        hit.sortingOrder = item.canvas->sortingOrder();
        hit.drawOrder = item.drawOrder;
        hit.screenPosition = point;
        hits.push_back(hit);
    }
    // The walk is in draw order: the last drawn is on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}
}  // namespace

std::vector<RaycastHit> GraphicRaycaster::raycast(Vector2 screenPoint) const {
    if (!gameObject() || !gameObject()->world() || !isActiveAndEnabled()) return {};
    return castOver(*gameObject()->world(), screenPoint, this);
}

std::vector<RaycastHit> raycastAll(Vector2 screenPoint, World* world) {
    if (!world) world = World::current();
    if (!world) return {};
    return castOver(*world, screenPoint, nullptr);
}

}  // namespace engine
