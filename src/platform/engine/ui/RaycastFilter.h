#pragma once
// A component that can refuse raycasts at some points. After a graphic's own
// rectangle test, every filter on its object and on each ancestor is asked
// (up to the root, stopping after an object whose canvas overrides sorting);
// one refusal removes the graphic from the hits.
#include "engine/math/Vector.h"

namespace engine {

class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    // `screenPoint` in screen pixels, bottom-left origin.
    virtual bool isRaycastLocationValid(Vector2 screenPoint) const = 0;
    // Filters answering true are left out while their component is disabled
    // (groups, clips). Others are asked even when disabled, so they must check
    // their own state.
    virtual bool filtersOnlyWhenEnabled() const { return false; }
};

}  // namespace engine
