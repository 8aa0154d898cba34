/*
 * Converts between screen, canvas and world measures, and tints a whole UI subtree. GetUIWorldRect
 * builds on GetUISizeToWorldSize; neither takes rotation into account.
 */
#include "ui/UIUtilsPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScreen.h"

engine::Vector2 UIUtilsPlugin::GetScreenPosToCanvasWorldPos(engine::Canvas& canvas, engine::Vector2 screenPos) {
    engine::RectTransform* rect = canvas.gameObject()->rectTransform();
    if (!rect) return screenPos;
    const engine::Vector3 scale = rect->localScale();
    const engine::Vector2 size = rect->rect().size();
    const engine::Vector2 s{size.x * scale.x, size.y * scale.y};
    const engine::Vector2 p = rect->anchoredPosition();
    const engine::Vector2 screen = engine::UIScreen::size();
    // Takes the position as a fraction of the screen and applies it to the scaled canvas, whose
    // lower-left corner is its anchored position minus half its size. On a screen 2000 wide with a
    // canvas 10 wide centred on 0, x = 500 gives 2.5 - 5 = -2.5.
    return {screenPos.x / screen.x * s.x + (p.x - s.x / 2), screenPos.y / screen.y * s.y + (p.y - s.y / 2)};
}

engine::Vector2 UIUtilsPlugin::GetUISizeToWorldSize(engine::Transform& uiTra, engine::Vector2 uiSize) {
    const engine::Vector3 scale = uiTra.lossyScale();
    return {uiSize.x * scale.x, uiSize.y * scale.y};
}

engine::Rect UIUtilsPlugin::GetUIWorldRect(engine::RectTransform& rectTransform, engine::Vector2 uiSize) {
    const engine::Vector2 w = GetUISizeToWorldSize(rectTransform, uiSize);
    const engine::Vector3 position = rectTransform.position();
    const engine::Vector2 pivot = rectTransform.pivot();
    // The pivot is the fraction of the size lying left of and below the position: position 10,
    // width 4 and pivot 0.25 give a left edge of 9.
    return {position.x - w.x * pivot.x, position.y - w.y * pivot.y, w.x, w.y};
}

engine::Vector2 UIUtilsPlugin::GetRectTransformScreenPosition(engine::RectTransform& rect) {
    const engine::Vector3 position = rect.position();
    return {position.x, position.y};
}

void UIUtilsPlugin::SetUIDisableStyle(engine::Transform& tra, bool isEnable) {
    const engine::Color colour = isEnable ? engine::Color{1, 1, 1, 1}
                                          : engine::Color{200.0f / 255, 200.0f / 255, 200.0f / 255, 128.0f / 255};
    // Overwrites the colour of each graphic, inactive objects included. Enabling sets plain white,
    // so a tint set earlier is not restored.
    for (engine::Graphic* graphic : tra.gameObject()->getComponentsInChildren<engine::Graphic>(true))
        graphic->setColor(colour);
}
