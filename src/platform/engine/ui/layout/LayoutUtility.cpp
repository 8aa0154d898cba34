/*
 * Decides which components and children count for layout, and resolves competing size reports into
 * one value. getLayoutProperty() resolves a single property, while getSizes() gathers the live
 * elements once and resolves six. Each holds its own copy of the priority rule, so a change to one
 * must be repeated in the other, or the layout groups and the rebuilder's signatures could see
 * different sizes.
 */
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
            // One ignorer that does not ignore is enough to keep the child in. It is left out only
            // when it has ignorers and all of them ignore.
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
    // Starting at the lowest int lets the first valid report of any higher priority replace the
    // default, even when the report is smaller.
    int maxPriority = INT_MIN;
    for (ILayoutElement* e : activeComponents<ILayoutElement>(*go)) {
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float p = property(*e);
        // Skipped before maxPriority is raised, so a negative report does not block lower
        // priorities. Priority 1 with -1 and priority 0 with 30 give 30, but priority 1 with 20
        // and priority 0 with 30 give 20.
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

LayoutUtility::Sizes LayoutUtility::getSizes(const RectTransform& rect) {
    Sizes out;
    GameObject* go = rect.gameObject();
    if (!go) return out;
    // Few elements per object: keep them on the stack.
    ILayoutElement* elements[8];
    std::vector<ILayoutElement*> more;
    size_t n = 0;
    for (Component* c : go->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !isLive(c)) continue;
        // The vector allocates only when an object has more than eight live elements.
        if (n < 8) elements[n++] = e;
        else more.push_back(e);
    }
    auto property = [&](auto get) {
        // Value and priority start afresh for each property, so the width may come from one
        // element and the height from another.
        float value = 0;
        int maxPriority = INT_MIN;
        auto consider = [&](const ILayoutElement* e) {
            int priority = e->layoutPriority();
            if (priority < maxPriority) return;
            float p = get(*e);
            if (p < 0) return;
            if (priority > maxPriority) {
                value = p;
                maxPriority = priority;
            } else if (p > value) {
                value = p;
            }
        };
        for (size_t i = 0; i < n; ++i) consider(elements[i]);
        for (const ILayoutElement* e : more) consider(e);
        return value;
    };
    out.min[0] = property([](const ILayoutElement& e) { return e.minWidth(); });
    out.min[1] = property([](const ILayoutElement& e) { return e.minHeight(); });
    // The minimum must be resolved first, as it is the lower bound here: minimum 50 and preferred
    // 30 give 50. Flexible sizes have no such bound.
    out.preferred[0] = std::max(out.min[0], property([](const ILayoutElement& e) { return e.preferredWidth(); }));
    out.preferred[1] = std::max(out.min[1], property([](const ILayoutElement& e) { return e.preferredHeight(); }));
    out.flexible[0] = property([](const ILayoutElement& e) { return e.flexibleWidth(); });
    out.flexible[1] = property([](const ILayoutElement& e) { return e.flexibleHeight(); });
    return out;
}

float LayoutUtility::getMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? getLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : getLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::getPreferredSize(const RectTransform& rect, int axis) {
    // Both values are resolved separately before they are compared, so the minimum and the
    // preferred size may come from different elements.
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
