#pragma once
// Interfaces of the layout system. A component that reports sizes to layout
// groups implements ILayoutElement (images, texts, layout elements, groups);
// one that sets rectangles implements ILayoutController: ILayoutGroup for
// those that place their children, ILayoutSelfController for those that size
// their own rectangle. Only components that are enabled on an active object
// take part. Negative values mean "not set" and are skipped (LayoutUtility).
#include <cstdint>

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up (children first) before the sizes are read.
    virtual void calculateLayoutInputHorizontal() = 0;
    virtual void calculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // The element with the highest priority on an object wins; ties take the
    // largest value. Graphics and groups report 0, LayoutElement 1.
    virtual int layoutPriority() const = 0;
    // Optional: a number that changes whenever the reported sizes may have
    // changed (text, font, picture ...), 0 = not kept. The layout pass then
    // compares this instead of asking for the sizes every frame (texts measure
    // their string for that).
    virtual uint64_t layoutInputVersion() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Called top-down (parents first) after the sizes of that axis are known.
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
};

// Places its children.
class ILayoutGroup : public ILayoutController {};

// Sizes its own rectangle; runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

// An object whose component says ignoreLayout is left out by its parent's group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
