/*
 * Stores new layout values and asks for a layout rebuild only when a value really changed. The
 * float setters go through set, which compares, assigns and then calls setDirty; that marks the
 * object's RectTransform with LayoutRebuilder.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/base/AssignIfChanged.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void LayoutElement::setDirty() {
    // Without an object there is nothing to mark; a setter called then only stores its value.
    if (!gameObject()) return;
    if (RectTransform* r = gameObject()->rectTransform()) LayoutRebuilder::markLayoutForRebuild(*r);
}

void LayoutElement::set(float& field, float v) {
    if (assignIfChanged(field, v)) setDirty();
}

// Unlike the other setters this one marks the parent as well as the object; a root object has no
// parent to mark.
void LayoutElement::setIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    // The parent's group changes its children either way.
    if (GameObject* p = gameObject() ? gameObject()->parent() : nullptr)
        if (RectTransform* r = p->rectTransform()) LayoutRebuilder::markLayoutForRebuild(*r);
    setDirty();
}
void LayoutElement::setMinWidth(float v) { set(minWidth_, v); }
void LayoutElement::setMinHeight(float v) { set(minHeight_, v); }
void LayoutElement::setPreferredWidth(float v) { set(preferredWidth_, v); }
void LayoutElement::setPreferredHeight(float v) { set(preferredHeight_, v); }
void LayoutElement::setFlexibleWidth(float v) { set(flexibleWidth_, v); }
void LayoutElement::setFlexibleHeight(float v) { set(flexibleHeight_, v); }
void LayoutElement::setLayoutPriority(int v) {
    if (assignIfChanged(layoutPriority_, v)) setDirty();
}

}  // namespace engine
