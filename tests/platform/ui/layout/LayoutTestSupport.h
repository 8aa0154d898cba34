/*
 * Helpers for layout tests: they build UI objects of a given size, attach explicit layout inputs
 * and read back positions as distances from the parent's top-left corner.
 */
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace layouttest {

inline engine::GameObject* panel(const std::string& name, float w, float h, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::createUI(name, parent);
    go->rectTransform()->setSizeDelta({w, h});
    return go;
}

// Sets all six values, so nothing depends on the component's defaults; the tests pass -1 for a
// size they leave unspecified.
inline engine::LayoutElement* element(engine::GameObject* go, float minW, float prefW, float flexW, float minH = -1,
                                      float prefH = -1, float flexH = -1) {
    auto* e = go->addComponent<engine::LayoutElement>();
    e->setMinWidth(minW);
    e->setPreferredWidth(prefW);
    e->setFlexibleWidth(flexW);
    e->setMinHeight(minH);
    e->setPreferredHeight(prefH);
    e->setFlexibleHeight(flexH);
    return e;
}

// The child's rectangle in its parent's space measured from the parent's
// top-left corner: (left, top) distances and the size.
struct Placed {
    float left, top, width, height;
};
inline Placed placed(engine::GameObject* child) {
    auto* rt = child->rectTransform();
    engine::Rect pr = rt->parentRect();
    engine::Rect r = rt->rect();
    engine::Vector3 p = rt->localPosition();
    // Rects are relative to their own pivot with y pointing up, so top is the parent's upper edge
    // minus the child's. With centred pivots, a 100-wide child at x 0 in a 300-wide parent gives 0
    // - 50 + 150 = 100.
    return {p.x + r.x - pr.x, (pr.y + pr.height) - (p.y + r.y + r.height), r.width, r.height};
}

}  // namespace layouttest
