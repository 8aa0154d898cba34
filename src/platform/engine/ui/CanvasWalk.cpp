#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const Vector2 mn{std::max(a->xMin(), b.xMin()), std::max(a->yMin(), b.yMin())};
    const Vector2 mx{std::min(a->xMax(), b.xMax()), std::min(a->yMax(), b.yMax())};
    return Rect::fromMinMax(mn, {std::max(mn.x, mx.x), std::max(mn.y, mx.y)});
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

struct Walker {
    std::vector<DrawItem>& out;
    Canvas* sortingCanvas = nullptr;
    int depth = 0;
    int& drawOrder;

    void visit(GameObject* object, std::optional<Rect> clip, GraphicRaycaster* raycaster, bool isBatchRoot) {
        if (!object->activeInHierarchy() || object->isDestroying()) return;
        // One pass to sort the components (the first one is the transform).
        Graphic* graphics[8];
        size_t graphicCount = 0;
        std::vector<Graphic*> moreGraphics;
        bool hasCanvas = false;
        GraphicRaycaster* ownRaycaster = nullptr;
        const auto& components = object->components();
        for (size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i];
            // The role was set by the class itself: the casts below are exact.
            switch (c->uiRole()) {
                case Component::UiRole::Graphic: {
                    auto* g = static_cast<Graphic*>(c);
                    if (graphicCount < 8)
                        graphics[graphicCount++] = g;
                    else
                        moreGraphics.push_back(g);
                    break;
                }
                case Component::UiRole::Canvas: {
                    auto* cv = static_cast<Canvas*>(c);
                    if (!cv->enabled()) return;                       // a disabled canvas hides its subtree
                    if (!isBatchRoot && cv->overrideSorting()) return;  // drawn as a canvas of its own
                    hasCanvas = true;
                    break;
                }
                case Component::UiRole::Raycaster: {
                    auto* r = static_cast<GraphicRaycaster*>(c);
                    if (!ownRaycaster && r->enabled()) ownRaycaster = r;
                    break;
                }
                case Component::UiRole::Mask: {
                    auto* m = static_cast<RectMask2D*>(c);
                    if (m->enabled()) clip = intersect(clip, m->screenRect());
                    break;
                }
                case Component::UiRole::None: break;
            }
        }
        // Graphics belong to their nearest canvas and are cast only by its raycaster.
        if (hasCanvas) raycaster = ownRaycaster;
        auto add = [&](Graphic* g) {
            if (!g->enabled() || g->isDestroying()) return;
            DrawItem item;
            item.graphic = g;
            item.canvas = sortingCanvas;
            item.raycaster = raycaster;
            item.clip = clip;
            item.culled = clip && !overlaps(CanvasWalk::worldBounds(*g), *clip);
            if (!item.culled) {
                item.depth = depth++;
                item.drawOrder = drawOrder++;
            }
            g->setDrawState(item.depth, item.culled);
            out.push_back(item);
        };
        for (size_t i = 0; i < graphicCount; ++i) add(graphics[i]);
        for (Graphic* g : moreGraphics) add(g);
        for (GameObject* child : object->children()) visit(child, clip, raycaster, false);
    }
};

}  // namespace

Rect CanvasWalk::worldBounds(const Graphic& graphic) {
    RectTransform* rt = graphic.rectTransform();
    if (!rt) return {};
    return rt->getWorldRect();
}

std::vector<DrawItem> CanvasWalk::collect(World& world) {
    std::vector<Canvas*> batches;
    for (Canvas* c : Canvas::all(&world)) {
        if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
        if (c->isRootCanvas() || c->overrideSorting()) batches.push_back(c);
    }
    // Canvas::all is in enabling order, so a stable sort keeps that for ties.
    std::stable_sort(batches.begin(), batches.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    std::vector<DrawItem> out;
    int drawOrder = 0;
    for (Canvas* batch : batches) {
        // A nested canvas under a hidden parent canvas is not drawn either.
        bool hidden = false;
        for (GameObject* o = batch->gameObject()->parent(); o && !hidden; o = o->parent())
            for (Canvas* c : o->getComponents<Canvas>())
                if (!c->enabled()) hidden = true;
        if (hidden) continue;
        Walker walker{out, batch, 0, drawOrder};
        // Clips of the ancestors apply to a nested canvas too.
        std::optional<Rect> clip;
        GraphicRaycaster* raycaster = nullptr;
        for (GameObject* o = batch->gameObject()->parent(); o; o = o->parent())
            for (RectMask2D* m : o->getComponents<RectMask2D>())
                if (m->enabled()) clip = intersect(clip, m->screenRect());
        walker.visit(batch->gameObject(), clip, raycaster, true);
    }
    return out;
}

}  // namespace engine
