#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// One vertex of a UI mesh: position in the graphic's local space (or screen
// pixels once transformed), byte colour, and texture coordinates with v = 0
// at the texture's bottom row.
struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
    constexpr bool operator==(const UIVertex&) const = default;
};

}  // namespace engine
