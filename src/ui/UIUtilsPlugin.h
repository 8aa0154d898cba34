#pragma once
// Screen-to-canvas geometry for effects and dragging, and the grey
// "disabled" look of UI elements.
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

class UIUtilsPlugin {
public:
    // screenPos / screen size × s + (p − s / 2), s = the canvas's size × local scale, p its anchored position.
    static engine::Vector2 GetScreenPosToCanvasWorldPos(engine::Canvas& canvas, engine::Vector2 screenPos);
    // uiSize times the element's world scale, per axis.
    static engine::Vector2 GetUISizeToWorldSize(engine::Transform& uiTra, engine::Vector2 uiSize);
    // The world rectangle of that size around the element's pivot.
    static engine::Rect GetUIWorldRect(engine::RectTransform& rectTransform, engine::Vector2 uiSize);
    // The element's screen position (canvases draw in screen units, no camera).
    static engine::Vector2 GetRectTransformScreenPosition(engine::RectTransform& rect);
    // White when enabled; grey 200/255 at alpha 128/255 when not. Inactive graphics included.
    static void SetUIDisableStyle(engine::Transform& tra, bool isEnable);
};
