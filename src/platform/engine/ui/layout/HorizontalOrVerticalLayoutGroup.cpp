/*
 * Measures and places children in a line, with the same code for both orientations. calcAlongAxis
 * combines the sizes from childSizes and stores the totals of an axis; setChildrenAlongAxis reads
 * those totals to share out the space, so an axis has to be measured before it is placed. In both,
 * alongOtherAxis tells whether the axis at hand crosses the stacking direction.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {
namespace {
float axisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
// Lower bound checked first, as the layout rules state it (no ordering of lo/hi assumed).
float clampLoFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (!controlSize_[axis]) {
        // An uncontrolled child reports its sizeDelta as both minimum and preferred size, so the
        // later lerp returns it unchanged.
        min = axisOf(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::getMinSize(child, axis);
        preferred = LayoutUtility::getPreferredSize(child, axis);
        flexible = LayoutUtility::getFlexibleSize(child, axis);
    }
    // With size control off this widens the child's slot, not the child.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        childSizes(*child, axis, min, preferred, flexible);
        if (useScale_[axis]) {
            float s = axisOf(child->localScale(), axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop adds a gap after each child, so the last one comes off: sizes 50 and 30 with
        // spacing 10 and no padding give 100 - 10 = 90.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may report a minimum above its preferred size; the totals must keep their order for
    // the lerp in setChildrenAlongAxis.
    totalPreferred = std::max(totalMin, totalPreferred);
    setLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rect().rect();
    float size = axis == 0 ? r.width : r.height;
    float alignment = alignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    // A copy, so that reversing leaves the group's own child order alone.
    std::vector<RectTransform*> children = rectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            childSizes(*child, axis, min, preferred, flexible);
            float scale = useScale_[axis] ? axisOf(child->localScale(), axis) : 1.0f;
            // With inner size 180, minimum 20 and preferred 50, a child gets 50, or 180 if it is
            // flexible. A minimum above the inner size wins and overflows.
            float required = clampLoFirst(innerSize, min, flexible > 0 ? size : preferred);
            float start = startOffset(axis, required * scale);
            if (controlSize_[axis]) {
                setChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned in its slot: slot 100, size 60 and
                // alignment 0.5 give an offset of 20.
                float offsetInCell = (required - axisOf(child->sizeDelta(), axis)) * alignment;
                setChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferredSize(axis);
    if (surplus > 0) {
        if (totalFlexibleSize(axis) == 0)
            pos = startOffset(axis, totalPreferredSize(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (totalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / totalFlexibleSize(axis);
    }
    // 0 means minimum sizes, 1 preferred. Totals of 100 and 200 in a space of 150 give 0.5, so a
    // child with 20 and 60 gets 40. Equal totals would divide by zero, and then both sizes are the
    // same anyway.
    float minMaxLerp = 0;
    if (totalMinSize(axis) != totalPreferredSize(axis))
        minMaxLerp = mathf::clamp01((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        childSizes(*child, axis, min, preferred, flexible);
        float scale = useScale_[axis] ? axisOf(child->localScale(), axis) : 1.0f;
        float childSize = mathf::lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize_[axis]) {
            setChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - axisOf(child->sizeDelta(), axis)) * alignment;
            setChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        // childSize is unscaled; the position advances by the scaled extent, as the totals in
        // calcAlongAxis count it.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
