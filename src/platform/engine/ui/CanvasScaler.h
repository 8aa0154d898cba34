#pragma once
// Sets the scale factor of the root canvas on the same object, re-evaluated
// every frame (before layout) so a screen size change shows within a frame.
//   ConstantPixelSize: s = scaleFactor.
//   ScaleWithScreenSize (match width or height): with reference (Rw, Rh),
//   screen (W, H) and match m in [0, 1]:
//   s = (W / Rw)^(1 - m) x (H / Rh)^m.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    std::string typeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode m) { mode_ = m; apply(); }
    Vector2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vector2 r) { reference_ = r; apply(); }
    float matchWidthOrHeight() const { return match_; }
    // Clamped to [0, 1].
    void setMatchWidthOrHeight(float m);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; apply(); }
    // ConstantPixelSize factor (default 1).
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float s) { scaleFactor_ = s; apply(); }

    static float matchWidthOrHeightFactor(Vector2 screen, Vector2 reference, float match);

    // Computes the factor for the current screen and places the canvas.
    void apply();

    void onEnable() override { apply(); }
    void onDisable() override;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;  // every canvas of a phone game scales
    Vector2 reference_{800, 600};
    float match_ = 0;
    float referencePixelsPerUnit_ = 100;
    float scaleFactor_ = 1;
};

}  // namespace engine
