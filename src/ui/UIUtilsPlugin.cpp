#include "ui/UIUtilsPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScreen.h"

engine::Vector2 UIUtilsPlugin::GetScreenPosToCanvasWorldPos(engine::Canvas& canvas, engine::Vector2 screenPos) {
    engine::RectTransform* rect = canvas.gameObject()->rectTransform();
    if (!rect) return screenPos;
    const engine::Vector3 scale = rect->localScale();
    const engine::Vector2 size = rect->rect().size();
    const engine::Vector2 s{size.x * scale.x, size.y * scale.y};
    const engine::Vector2 p = rect->anchoredPosition();
    const engine::Vector2 screen = engine::UIScreen::size();
    return {screenPos.x / screen.x * s.x + (p.x - s.x / 2), screenPos.y / screen.y * s.y + (p.y - s.y / 2)};
}
