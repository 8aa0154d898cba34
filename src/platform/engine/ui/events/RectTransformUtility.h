#pragma once
// Screen points and UI rectangles. Under a screen-space overlay canvas world
// coordinates are screen pixels (bottom-left origin), so these are the
// object's world matrix and its inverse; rotation and scale apply.
#include "engine/core/RectTransform.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransformUtility {
public:
    // The point in the rectangle's own space (origin at its pivot). False when
    // the transform cannot be inverted.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    // The world position on the rectangle's plane under the screen point.
    static bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& world);
    // Minimum edges inside, maximum edges outside.
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    static Vector2 worldToScreenPoint(Vector3 world) { return world.xy(); }
};

}  // namespace engine
