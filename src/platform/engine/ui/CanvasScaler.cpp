#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIScreen.h"

namespace engine {

float CanvasScaler::matchWidthOrHeightFactor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    // Blend in log space (the geometric middle, not the arithmetic one);
    // written as powers so that m = 0 and m = 1 give the exact ratios.
    const double w = static_cast<double>(screen.x) / reference.x;
    const double h = static_cast<double>(screen.y) / reference.y;
    return static_cast<float>(std::pow(w, 1.0 - match) * std::pow(h, static_cast<double>(match)));
}

void CanvasScaler::setMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.0f, 1.0f);
    apply();
}

void CanvasScaler::apply() {
    if (!gameObject() || !isActiveAndEnabled()) return;
    Canvas* canvas = gameObject()->getComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    const float s = mode_ == ScaleMode::ScaleWithScreenSize
                        ? matchWidthOrHeightFactor(UIScreen::size(), reference_, match_)
                        : scaleFactor_;
    canvas->setReferencePixelsPerUnit(referencePixelsPerUnit_);
    canvas->setScaleFactor(s);
    canvas->refreshPlacement();
}

void CanvasScaler::onDisable() {
    if (Canvas* canvas = gameObject()->getComponent<Canvas>()) {
        canvas->setReferencePixelsPerUnit(100);
        canvas->setScaleFactor(1);
    }
}

}  // namespace engine
