#pragma once
// The camera flash shown while a dress picture is saved: a white surface
// (the template's first child) faded in over the screen and out again. At
// most one flash is on screen; it stays until HideEffect.
#include <limits>
#include <memory>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/EffectData.h"
#include "ui/IUIEffect.h"

class ScreenShotEffect : public engine::Component, public IUIEffect {
public:
    static constexpr const char* LoadStr = "Assets/AutoBundles/Prefab/Effect/ScreenShotEffect.prefab";
    // Seconds of each fade.
    static constexpr float ShowTime = 0.3f;

    // The flash now shown (its record and component), or none.
    static std::shared_ptr<EffectData> effectData;
    static engine::Ref<ScreenShotEffect> screenShotEffect;

    engine::Ref<engine::Image> image;

    // Shows the flash: the seconds until it is fully visible, or 0 when a
    // flash is already shown (or none can be made).
    static float ShowEffect();
    // Fades the flash out: the fade time, or 0 when none is shown.
    static float HideEffect();

    ScreenShotEffect() = default;
    ScreenShotEffect(const ScreenShotEffect& other) : engine::Component(other) {}

    void awake() override;
    // Called by the effect manager when the copy is shown: fades in.
    void Show() override;
    void Hide() override {}
    // Fades out; returns the fade time.
    float CallHide();

    static void describeFields(engine::RecordType<ScreenShotEffect>& t) { t.setName("ScreenShotEffect"); }

private:
    void FadeTo(float alpha);
};
