/*
 * Gives layout groups their shared behaviour. A changed setting, enabling, or a change of children
 * or parent asks LayoutRebuilder for a rebuild, and the horizontal size step refills the child
 * list that later steps can read. The placing helpers then turn padding and alignment into
 * positions measured from the parent's top-left corner.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

void LayoutGroup::setPadding(RectOffset v) { setProperty(padding_, v); }
void LayoutGroup::setChildAlignment(TextAnchor v) { setProperty(childAlignment_, v); }

RectTransform& LayoutGroup::rect() const { return *gameObject()->rectTransform(); }

void LayoutGroup::setDirty() {
    if (!gameObject() || !isActiveAndEnabled()) return;
    if (RectTransform* r = gameObject()->rectTransform()) LayoutRebuilder::markLayoutForRebuild(*r);
}

void LayoutGroup::onEnable() {
    LayoutRebuilder::watch(*this);
    setDirty();
}

void LayoutGroup::onDisable() {
    LayoutRebuilder::unwatch(*this);
    rectChildren_->clear();
    // Marks directly, because setDirty() returns early for a component that is not active and
    // enabled.
    if (RectTransform* r = gameObject()->rectTransform()) LayoutRebuilder::markLayoutForRebuild(*r);
}

void LayoutGroup::calculateLayoutInputHorizontal() { *rectChildren_ = LayoutUtility::layoutChildren(*gameObject()); }

float LayoutGroup::alignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // Reads the value as a 3 by 3 grid, row by row: 5 is column 2 and row 1, which gives 1.0 on x
    // and 0.5 on y.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void LayoutGroup::setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    Rect r = rect().rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    // Width 200, padding 10 on both sides and content 100 leave a surplus of 80, so centred
    // content starts at 10 + 40 = 50. Content that is too large makes the surplus negative and
    // moves the start back.
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

namespace {
float& component(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    Vector2 ap = child.anchoredPosition();
    Vector2 sd = child.sizeDelta();
    Vector2 pv = child.pivot();
    // Positions refer to the pivot, and y is negated because pos counts down from the top edge.
    // With pos 10, size 40, pivot 0.25 and scale 1, x becomes 20 and y becomes -40.
    component(ap, axis) = axis == 0 ? pos + component(sd, axis) * component(pv, axis) * scaleFactor
                                    : -pos - component(sd, axis) * (1 - component(pv, axis)) * scaleFactor;
    child.setAnchoredPosition(ap);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    Vector2 sd = child.sizeDelta();
    component(sd, axis) = size;
    child.setSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    Vector2 pv = child.pivot();
    component(ap, axis) = axis == 0 ? pos + size * component(pv, axis) * scaleFactor
                                    : -pos - size * (1 - component(pv, axis)) * scaleFactor;
    child.setAnchoredPosition(ap);
}

}  // namespace engine
