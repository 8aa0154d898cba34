#pragma once
// The one shared, invisible full-screen mask that blocks taps while held.
#include <memory>

#include "ui/EffectData.h"

class ClickMaskEffect {
public:
    static constexpr const char* LoadStr = "Assets/AutoBundles/Prefab/Effect/ClickMaskEffect.prefab";
    // Never closes by time.
    static constexpr float HoldCloseTime = 3.4028235e38f;

    static std::shared_ptr<EffectData> clickMaskEffectData;

    // Holds the shared mask; a second Show while held does nothing.
    static void Show();
    // Releases it: it closes on the next frame.
    static void Hide();
    // An extra mask with the template's own lifetime.
    static std::shared_ptr<EffectData> GetOne();
};
