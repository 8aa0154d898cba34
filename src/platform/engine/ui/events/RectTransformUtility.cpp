/*
 * Maps screen points into a rectangle's own space through its inverted world matrix; the other two
 * methods build on that and fail when it does.
 */
#include "engine/ui/events/RectTransformUtility.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                             Vector2& local) {
    Matrix2D m = rect.localToWorldMatrix();
    float det = m.a * m.d - m.b * m.c;
    // A rectangle scaled to zero on one axis has determinant 0 and no inverse; local then stays
    // unchanged.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    local = m.inverse().transformPoint(screenPoint);
    return true;
}

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                             Vector3& world) {
    Vector2 local;
    if (!screenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    world = Vector3(screenPoint.x, screenPoint.y, rect.position().z);
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // The order matters: local holds a result only once the conversion has succeeded.
    return screenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().contains(local);
}

}  // namespace engine
