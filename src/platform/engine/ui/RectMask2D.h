#pragma once
// Rectangular clipping of every graphic on this object and below, to this
// object's rectangle intersected with enclosing clips. Graphics entirely
// outside are culled (not drawn, no raycasts); ones partly inside are drawn
// cut and accept only points inside. The drawn clip is the screen-aligned
// bounding box of the rectangle's world corners (exact without rotation).
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class RectMask2D : public Component, public RaycastFilter {
public:
    RectMask2D() { setUiRole(UiRole::Mask); }
    std::string typeName() const override { return "RectMask2D"; }

    // Inside the rectangle, tested in the object's own space.
    bool isRaycastLocationValid(Vector2 screenPoint) const override;
    bool filtersOnlyWhenEnabled() const override { return true; }

    // The rectangle's screen-aligned bounds in screen pixels.
    Rect screenRect() const;
};

}  // namespace engine
