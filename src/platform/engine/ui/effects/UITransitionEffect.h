#pragma once
// Shows or hides a graphic with a soft wipe: effectFactor 0 is invisible,
// 1 fully shown. In between, a soft edge `softness` wide (a fraction of the
// graphic's extent along the wipe) sweeps across in direction `angle`
// (degrees, 0 = from the left to the right), revealing the graphic behind it.
// Fade mode multiplies the alpha by the factor instead. The mesh is cut along
// the edge, so it works on any graphic (images, texts, sliced frames).
#include "engine/tween/Tween.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class UITransitionEffect : public BaseMeshEffect, public RaycastFilter {
public:
    enum class Mode { Wipe, Fade };

    std::string typeName() const override { return "UITransitionEffect"; }

    float effectFactor() const { return factor_; }
    void setEffectFactor(float f);  // clamped to [0, 1]
    Mode mode() const { return mode_; }
    void setMode(Mode m);
    float softness() const { return softness_; }
    void setSoftness(float s);  // clamped to [0.01, 1]
    float angle() const { return angle_; }
    void setAngle(float degrees);
    // Taps pass through while the factor is 0 (default off: a hidden graphic
    // still catches taps, like any transparent graphic).
    bool passRayOnHidden() const { return passRayOnHidden_; }
    void setPassRayOnHidden(bool on) { passRayOnHidden_ = on; }

    // Tweens of the factor to 1 / to 0 over `duration` seconds (linear);
    // the tween's target is this component.
    Tween show(float duration);
    Tween hide(float duration);

    // Alpha multiplier at normalised position d (0..1 along the wipe).
    float visibilityAt(float d) const;

    void modifyMesh(Mesh& mesh, const Graphic& graphic) override;
    bool isRaycastLocationValid(Vector2 screenPoint) const override;

private:
    float factor_ = 1;
    Mode mode_ = Mode::Wipe;
    float softness_ = 0.2f;
    float angle_ = 0;
    bool passRayOnHidden_ = false;
};

}  // namespace engine
