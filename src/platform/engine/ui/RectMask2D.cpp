/*
 * Tests points against the mask's rectangle by moving them into local space, so rotation and scale
 * count, while screenRect() gives world bounds.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

bool RectMask2D::isRaycastLocationValid(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return true;
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return true;
    const Matrix2D world = rt->localToWorldMatrix();
    // A zero scale has no inverse and leaves no area to hit.
    if (!world.invertible()) return false;
    return rt->rect().contains(world.inverse().transformPoint(screenPoint));
}

Rect RectMask2D::screenRect() const {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return {};
    return rt->getWorldRect();
}

}  // namespace engine
