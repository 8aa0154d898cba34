#pragma once
// A textured square for the renderer's tests: half-size `half` around
// `centre`, turned by `degrees` counter-clockwise, UV 0..1 over it.
#include <cmath>

#include "engine/render/Mesh.h"

namespace rendertest {

inline engine::Mesh turnedSquare(engine::Vector2 centre, float half, float degrees,
                                 engine::Color32 colour = {255, 255, 255, 255}) {
    const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    auto corner = [&](float x, float y, engine::Vector2 uv) {
        return engine::UIVertex{{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}, colour, uv};
    };
    engine::Mesh m;
    m.addQuad(corner(-half, -half, {0, 0}), corner(-half, half, {0, 1}), corner(half, half, {1, 1}),
              corner(half, -half, {1, 0}));
    return m;
}

}  // namespace rendertest
