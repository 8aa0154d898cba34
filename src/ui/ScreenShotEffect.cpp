/*
 * Fades one flash image in and out, with the shown record and its component shared in two statics.
 * ShowEffect fills both and HideEffect clears both, so the next ShowEffect asks the effect manager
 * for a new flash.
 */
#include "ui/ScreenShotEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UITweens.h"
#include "ui/UIEffectManager.h"

std::shared_ptr<EffectData> ScreenShotEffect::effectData;
engine::Ref<ScreenShotEffect> ScreenShotEffect::screenShotEffect;

float ScreenShotEffect::ShowEffect() {
    // A flash whose copy went with its scene is no longer shown.
    if (effectData && effectData->gameObject && screenShotEffect) return 0;
    effectData.reset();
    screenShotEffect = nullptr;
    std::shared_ptr<EffectData> shown = UIEffectManager::ShowEffect(LoadStr);
    if (!shown || !shown->gameObject) return 0;
    effectData = shown;
    screenShotEffect = shown->gameObject->getComponent<ScreenShotEffect>();
    // The largest float keeps the record from reaching its close time until HideEffect sets a real
    // one.
    effectData->SetCloseTime(std::numeric_limits<float>::max());
    return ShowTime;
}

float ScreenShotEffect::HideEffect() {
    if (!effectData) return 0;
    if (screenShotEffect) screenShotEffect->FadeTo(0);
    // Closes the record as the fade ends: hidden at time 10, it closes at 10.3.
    effectData->SetCloseTime(static_cast<float>(engine::Time::time()) + ShowTime);
    effectData.reset();
    screenShotEffect = nullptr;
    return ShowTime;
}

void ScreenShotEffect::awake() {
    if (engine::GameObject* first = gameObject()->child(0)) image = first->getComponent<engine::Image>();
}

void ScreenShotEffect::Show() { FadeTo(1); }

// Leaves the shared record and its close time untouched, unlike HideEffect.
float ScreenShotEffect::CallHide() {
    FadeTo(0);
    return ShowTime;
}

void ScreenShotEffect::FadeTo(float alpha) {
    if (!image) return;
    // A fade still running is stopped first, or two tweens would drive the same alpha.
    engine::Tweens::kill(image.get());
    engine::UITweens::fade(*image, alpha, ShowTime);
}
