#pragma once
// Reads the layout sizes of a rectangle from the layout elements on its object.
// Per property: among enabled elements, the highest layoutPriority wins, ties
// take the largest value, negative values are ignored; the default (0) is used
// when nothing reports. Preferred size is never below the minimum size.
#include <functional>
#include <vector>

#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;

class LayoutUtility {
public:
    static float getMinSize(const RectTransform& rect, int axis);
    static float getPreferredSize(const RectTransform& rect, int axis);
    static float getFlexibleSize(const RectTransform& rect, int axis);

    static float getMinWidth(const RectTransform& rect) { return getMinSize(rect, 0); }
    static float getPreferredWidth(const RectTransform& rect) { return getPreferredSize(rect, 0); }
    static float getFlexibleWidth(const RectTransform& rect) { return getFlexibleSize(rect, 0); }
    static float getMinHeight(const RectTransform& rect) { return getMinSize(rect, 1); }
    static float getPreferredHeight(const RectTransform& rect) { return getPreferredSize(rect, 1); }
    static float getFlexibleHeight(const RectTransform& rect) { return getFlexibleSize(rect, 1); }

    // All six values in one pass over the object's components (same rules).
    struct Sizes {
        float min[2] = {0, 0};
        float preferred[2] = {0, 0};
        float flexible[2] = {0, 0};
    };
    static Sizes getSizes(const RectTransform& rect);

    static float getLayoutProperty(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);

    // Components of `object` implementing T that are enabled on an active object.
    template <class T>
    static std::vector<T*> activeComponents(const GameObject& object);
    // Whether the component is enabled and its object active in the hierarchy.
    static bool isLive(const Component* c);
    // Whether a parent's group lays out this child: a UI object active in the
    // hierarchy with no ILayoutIgnorer, or one whose ignorer does not ignore.
    static bool takesPartInLayout(const GameObject& child);
    // The children of `parent` that its group lays out, in child order.
    static std::vector<RectTransform*> layoutChildren(const GameObject& parent);
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
std::vector<T*> LayoutUtility::activeComponents(const GameObject& object) {
    std::vector<T*> out;
    for (Component* c : object.components())
        if (auto* t = dynamic_cast<T*>(c); t && isLive(c)) out.push_back(t);
    return out;
}
}  // namespace engine
