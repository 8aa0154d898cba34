#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/RectTransform.h"

namespace engine {

bool LayoutUtility::isLive(const Component* c) { return c && c->isActiveAndEnabled() && !c->isDestroying(); }

bool LayoutUtility::takesPartInLayout(const GameObject& child) {
    if (!child.rectTransform() || !child.activeInHierarchy() || child.isDestroying()) return false;
    bool anyIgnorer = false;
    for (Component* c : child.components()) {
        if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c)) {
            anyIgnorer = true;
            if (!ig->ignoreLayout()) return true;
        }
    }
    return !anyIgnorer;
}

std::vector<RectTransform*> LayoutUtility::layoutChildren(const GameObject& parent) {
    std::vector<RectTransform*> out;
    for (GameObject* c : parent.children())
        if (takesPartInLayout(*c)) out.push_back(c->rectTransform());
    return out;
}

float LayoutUtility::getLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    GameObject* go = rect.gameObject();
    if (!go) return 0;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (ILayoutElement* e : activeComponents<ILayoutElement>(*go)) {
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float p = property(*e);
        if (p < 0) continue;
        if (priority > maxPriority) {
            value = p;
            maxPriority = priority;
        } else if (p > value) {
            value = p;
        }
    }
    return value;
}

float LayoutUtility::getMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? getLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : getLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::getPreferredSize(const RectTransform& rect, int axis) {
    if (axis == 0)
        return std::max(getLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
                        getLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
    return std::max(getLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
                    getLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::getFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? getLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : getLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
