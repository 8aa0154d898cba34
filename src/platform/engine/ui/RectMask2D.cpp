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
    if (!world.invertible()) return false;
    return rt->rect().contains(world.inverse().transformPoint(screenPoint));
}

Rect RectMask2D::screenRect() const {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return {};
    const auto corners = rt->getWorldCorners();
    Vector2 mn{corners[0].x, corners[0].y}, mx = mn;
    for (const Vector3& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

}  // namespace engine
