#pragma once
// Normalised positions along a direction across a graphic's rectangle, shared
// by the wipe and the shine.
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"

namespace engine::effects {

struct SweepAxis {
    Vector2 direction;  // unit vector
    float start = 0;    // projection of the rectangle's first corner along it
    float length = 1;   // extent of the rectangle along it

    static SweepAxis across(const Rect& r, float degrees) {
        const float a = degrees * mathf::PI / 180.0f;
        SweepAxis s;
        s.direction = {std::cos(a), std::sin(a)};
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        float lo = INFINITY, hi = -INFINITY;
        for (Vector2 c : corners) {
            const float p = c.x * s.direction.x + c.y * s.direction.y;
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        s.start = lo;
        s.length = std::max(hi - lo, 1e-6f);
        return s;
    }
    // 0 at the start corner, 1 at the far one.
    float normalised(Vector2 p) const { return (p.x * direction.x + p.y * direction.y - start) / length; }
    // The projection value of normalised position d (for cutting lines).
    float cut(float d) const { return start + d * length; }
};

}  // namespace engine::effects
