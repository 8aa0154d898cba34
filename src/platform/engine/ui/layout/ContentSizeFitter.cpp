/*
 * Writes the measured minimum or preferred size of an object into its own rectangle, one axis at a
 * time. Enabling it or changing a mode only marks the RectTransform for a rebuild; the size itself
 * is written when fitAlongAxis runs through setLayoutHorizontal and setLayoutVertical.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/base/AssignIfChanged.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::setHorizontalFit(FitMode m) {
    if (assignIfChanged(fit_[0], m)) setDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode m) {
    if (assignIfChanged(fit_[1], m)) setDirty();
}

void ContentSizeFitter::setDirty() {
    if (!gameObject() || !isActiveAndEnabled()) return;
    if (RectTransform* r = gameObject()->rectTransform()) LayoutRebuilder::markLayoutForRebuild(*r);
}

void ContentSizeFitter::onEnable() {
    LayoutRebuilder::watch(*this);
    setDirty();
}

void ContentSizeFitter::onDisable() {
    LayoutRebuilder::unwatch(*this);
    // Marked directly, because setDirty does nothing unless the component is active and enabled.
    if (RectTransform* r = gameObject()->rectTransform()) LayoutRebuilder::markLayoutForRebuild(*r);
}

void ContentSizeFitter::fitAlongAxis(int axis) {
    RectTransform* r = gameObject()->rectTransform();
    // An unconstrained axis is left untouched, so its size can be set elsewhere.
    if (!r || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::getMinSize(*r, axis)
                                                : LayoutUtility::getPreferredSize(*r, axis);
    r->setSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
