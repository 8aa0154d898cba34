/*
 * Describes a rectangle by one corner and a size and works out the other edges on demand, so
 * changing x or y moves it without resizing.
 */
#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Minimum edges inside, maximum edges outside.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Corners (1, 2) and (4, 6) give width 3 and height 4. Swapped corners give negative sizes,
    // and contains() is then false for every point.
    static constexpr Rect fromMinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
