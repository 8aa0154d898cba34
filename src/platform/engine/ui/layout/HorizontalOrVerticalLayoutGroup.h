#pragma once
// Children one after the other along the main axis with `spacing` between.
// With child size control on an axis, each child's size comes from its
// minimum, preferred and flexible sizes; off, its current size is kept and
// only its position set. Force-expand raises each child's flexible size to at
// least 1. Along the main axis: if the preferred total fits, the surplus goes
// to the children in proportion to their flexible sizes, or (none flexible)
// the block is shifted by surplus x alignment; otherwise sizes lerp from
// minimum to preferred by clamp01((space - totalMin) / (totalPreferred -
// totalMin)). Across: clamp(inner size, min, flexible > 0 ? full size :
// preferred), placed by the alignment.
// Defaults: spacing 0, control and force-expand on for both axes, scale off.
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float v) { setProperty(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void setChildForceExpandWidth(bool v) { setProperty(forceExpand_[0], v); }
    void setChildForceExpandHeight(bool v) { setProperty(forceExpand_[1], v); }
    bool childControlWidth() const { return controlSize_[0]; }
    bool childControlHeight() const { return controlSize_[1]; }
    void setChildControlWidth(bool v) { setProperty(controlSize_[0], v); }
    void setChildControlHeight(bool v) { setProperty(controlSize_[1], v); }
    // Multiply child sizes by their local scale.
    bool childScaleWidth() const { return useScale_[0]; }
    bool childScaleHeight() const { return useScale_[1]; }
    void setChildScaleWidth(bool v) { setProperty(useScale_[0], v); }
    void setChildScaleHeight(bool v) { setProperty(useScale_[1], v); }
    // Lay the children out from the last one.
    bool reverseArrangement() const { return reverse_; }
    void setReverseArrangement(bool v) { setProperty(reverse_, v); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void calcAlongAxis(int axis, bool isVertical);
    void setChildrenAlongAxis(int axis, bool isVertical);

private:
    void childSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {true, true};
    bool useScale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace engine
