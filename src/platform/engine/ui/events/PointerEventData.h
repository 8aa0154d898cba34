#pragma once
// The state of one pointer as handlers see it. Pointer ids: touches use their
// finger number (0, 1, ...); the mouse's left, right and middle buttons are
// -1, -2, -3. Positions are screen pixels with the origin at the bottom-left.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

constexpr int kMouseLeftId = -1;
constexpr int kMouseRightId = -2;
constexpr int kMouseMiddleId = -3;

struct PointerEventData {
    int pointerId = kMouseLeftId;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    // Movement since the previous frame's position.
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel or trackpad scrolling of this event (scroll events only).
    Vector2 scrollDelta;

    // The object that received pointer-down (or, without a pointer-down
    // handler, the nearest click handler); empty once released or cancelled.
    Ref<GameObject> pointerPress;
    // The object hit at the press.
    Ref<GameObject> rawPointerPress;
    // The drag target chosen at the press.
    Ref<GameObject> pointerDrag;
    // The object the pointer is over (enter/exit).
    Ref<GameObject> pointerEnter;
    // The object hit at the current position.
    Ref<GameObject> pointerCurrentRaycast;
    // The last object pressed (click counting).
    Ref<GameObject> lastPress;
    // The objects that received pointer-enter and not yet exit.
    std::vector<Ref<GameObject>> hovered;

    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers may turn the threshold off in initialize-potential-drag.
    bool useDragThreshold = true;
    // Clicks in a row on the same object within 0.3 s of unscaled time.
    int clickCount = 0;
    double clickTime = 0;

    bool isPointerMoving() const { return delta.sqrLength() > 0; }
    bool isTouch() const { return pointerId >= 0; }
};

}  // namespace engine
