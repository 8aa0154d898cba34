/*
 * Holds one shared effect from UIEffectManager open through an unreachable close time.
 */
#include "ui/ClickMaskEffect.h"

#include "ui/UIEffectManager.h"

std::shared_ptr<EffectData> ClickMaskEffect::clickMaskEffectData;

void ClickMaskEffect::Show() {
    if (clickMaskEffectData) return;
    clickMaskEffectData = UIEffectManager::ShowEffect(LoadStr);
    // If no effect came back, the pointer stays empty and the next Show tries again.
    if (clickMaskEffectData) clickMaskEffectData->SetCloseTime(HoldCloseTime);
}

void ClickMaskEffect::Hide() {
    if (!clickMaskEffectData) return;
    clickMaskEffectData->SetCloseTime(0);
    clickMaskEffectData.reset();
}

std::shared_ptr<EffectData> ClickMaskEffect::GetOne() { return UIEffectManager::ShowEffect(LoadStr); }
