#pragma once
// Screen-to-canvas geometry for effects and dragging, and the grey
// "disabled" look of UI elements.
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

class UIUtilsPlugin {
public:
    // screenPos / screen size × s + (p − s / 2), s = the canvas's size × local scale, p its anchored position.
    static engine::Vector2 GetScreenPosToCanvasWorldPos(engine::Canvas& canvas, engine::Vector2 screenPos);
};
