/*
 * Places a bubble near a world position and pulls it back towards the canvas. awake measures the
 * allowed area and the bubble's size once, and SetWorldPosition relies on both, so later size
 * changes are not picked up.
 */
#include "ui/UITipsShow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/UIUtilsPlugin.h"

void UITipsShow::awake() {
    if (engine::GameObject* parent = gameObject()->parent())
        if (auto* scaler = parent->getComponentInParent<engine::CanvasScaler>())
            if (engine::RectTransform* area = scaler->gameObject()->rectTransform()) {
                engine::Rect r = UIUtilsPlugin::GetUIWorldRect(*area, area->rect().size());
                // Margins shrink the area from each side: a canvas from 0 to 100 with left 5 and
                // right 10 leaves 5 to 90, stored as x 5 and width 85.
                const float xMin = r.x + insideCanvasWorldRect.x;
                const float yMin = r.y + insideCanvasWorldRect.y;
                const float xMax = r.x + r.width - insideCanvasWorldRect.z;
                const float yMax = r.y + r.height - insideCanvasWorldRect.w;
                canvasWorldRect = {xMin, yMin, xMax - xMin, yMax - yMin};
            }
    rectTransform = gameObject()->rectTransform();
    if (rectTransform) worldSize = UIUtilsPlugin::GetUISizeToWorldSize(*rectTransform, rectTransform->rect().size());
}

void UITipsShow::SetWorldPosition(engine::Vector3 worldPos) {
    if (!rectTransform) return;
    const float cx = worldPos.x + worldPositionOffset.x;
    const float cy = worldPos.y + worldPositionOffset.y;
    float xMin = cx - worldSize.x / 2, xMax = cx + worldSize.x / 2;
    float yMin = cy - worldSize.y / 2, yMax = cy + worldSize.y / 2;
    const float aMinX = canvasWorldRect.x, aMaxX = canvasWorldRect.x + canvasWorldRect.width;
    const float aMinY = canvasWorldRect.y, aMaxY = canvasWorldRect.y + canvasWorldRect.height;
    const bool inside = xMin >= aMinX && xMax <= aMaxX && yMin >= aMinY && yMax <= aMaxY;
    if (!inside) {
        // Right, top, left, bottom.
        xMax = std::min(xMax, aMaxX);
        // With an area of 0 to 100 and a bubble 20 wide centred on 96, the right edge is cut from
        // 106 to 100. The centre of 86 to 100 is 93, so the bubble ends at 103.
        yMax = std::min(yMax, aMaxY);
        xMin = std::max(xMin, aMinX);
        yMin = std::max(yMin, aMinY);
    }
    const engine::Vector2 pivot = rectTransform->pivot();
    // Turns the centre into the pivot's position. With a centre of 93, width 20 and pivot x 0,
    // this gives 83, the left edge.
    const float px = (xMin + xMax) / 2 + (pivot.x - 0.5f) * worldSize.x;
    const float py = (yMin + yMax) / 2 + (pivot.y - 0.5f) * worldSize.y;
    rectTransform->setPosition({px, py, 0});
}
