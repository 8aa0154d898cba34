#pragma once
// A bright band swept across a graphic. effectFactor places the band: 0 just
// before the graphic's start, 1 just past its end (nothing shows at either).
// The band is `width` wide (a fraction of the graphic's extent along the
// sweep), tilted by `rotation` degrees from the vertical, brightest
// (`brightness` alpha of white) in its middle and fading linearly to its
// edges. It is drawn over the graphic in the graphic's own shape (the
// picture's alpha), as an extra mesh part.
#include "engine/tween/Tween.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

class UIShineEffect : public BaseMeshEffect {
public:
    std::string typeName() const override { return "UIShineEffect"; }

    float effectFactor() const { return factor_; }
    void setEffectFactor(float f);  // clamped to [0, 1]
    float width() const { return width_; }
    void setWidth(float w);  // clamped to [0.01, 1]
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float brightness() const { return brightness_; }
    void setBrightness(float b);  // clamped to [0, 1]

    // Sweeps once from 0 to 1 over `duration` (linear, unscaled time when
    // `unscaled`), then rests at 0 (no band). Any running sweep is replaced.
    Tween play(float duration, bool unscaled = false);

    // Band alpha at normalised position d (0..1 along the sweep), before
    // the picture's own alpha.
    float bandAlphaAt(float d) const;

    void modifyParts(std::vector<MeshPart>& parts, const Graphic& graphic) override;

private:
    float factor_ = 0;
    float width_ = 0.25f;
    float rotation_ = 20;
    float brightness_ = 0.6f;
};

}  // namespace engine
