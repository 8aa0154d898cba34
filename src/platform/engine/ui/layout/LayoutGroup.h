#pragma once
// Base of the layout groups: padding, child alignment, the laid-out children
// (active, not ignoring layout, in child order) and the sizes the group
// reports to its own parent (totals per axis).
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/Transient.h"

namespace engine {

class RectTransform;

// Padding in whole units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset v);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor v);

    // Collects the children; subclasses add their own sizing.
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& rectChildren() const { return *rectChildren_; }

    void onEnable() override;
    void onDisable() override;
    void onTransformChildrenChanged() override { setDirty(); }
    void onTransformParentChanged() override { setDirty(); }

    // 0, 0.5 or 1 along the axis (column of the alignment for x; row, counted
    // from the top, for y).
    float alignmentOnAxis(int axis) const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    void setDirty();
    RectTransform& rect() const;
    float totalMinSize(int axis) const { return totalMin_[axis]; }
    float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Padding start plus the surplus space times the alignment.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top-left and places it `pos` from the left /
    // top edge along the axis, with or without setting its size.
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);

    template <class T>
    void setProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        setDirty();
    }

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::array<float, 2> totalMin_{0, 0};
    std::array<float, 2> totalPreferred_{0, 0};
    std::array<float, 2> totalFlexible_{0, 0};
    Transient<std::vector<RectTransform*>> rectChildren_;
};

}  // namespace engine
