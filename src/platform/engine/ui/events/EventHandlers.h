#pragma once
// Handler interfaces. A component implements the ones it wants; the event
// system calls them on components that are enabled on active objects. Events
// bubble: the target is the nearest object, from the hit object up its
// ancestors, with a handler of that kind (all such components on it are called).
#include <string>

#include "engine/ui/events/PointerEventData.h"

namespace engine {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};

class IPointerEnterHandler : public virtual IEventHandler {
public:
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
public:
    virtual void onPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventHandler {
public:
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
// The drag target of a press is the nearest IDragHandler.
class IDragHandler : public virtual IEventHandler {
public:
    virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void onEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventHandler {
public:
    virtual void onDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventHandler {
public:
    virtual void onScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventHandler {
public:
    virtual void onSelect() = 0;
};
class IDeselectHandler : public virtual IEventHandler {
public:
    virtual void onDeselect() = 0;
};

// Keys the event system forwards to the selected object.
enum class KeyCode { Backspace, Delete, Enter, Tab, Escape, Left, Right, Home, End };

// Keyboard input for the selected object (input fields).
class IKeyboardInputHandler : public virtual IEventHandler {
public:
    // UTF-8 text typed (one or more characters).
    virtual void onTextInput(const std::string& utf8) = 0;
    virtual void onKey(KeyCode key) = 0;
};

}  // namespace engine
