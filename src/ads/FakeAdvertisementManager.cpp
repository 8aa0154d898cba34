#include "ads/FakeAdvertisementManager.h"

#include <cmath>

#include "core/FrameTimerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "ui/ClickMaskEffect.h"

void FakeAdvertisementManager::ShowBannerAd(const ParamArray&) {}

void FakeAdvertisementManager::HideBannerAd() { engine::Log::info("FakeAdvertisementManager.HideBannerAd"); }

IAdvertisementManager::CallBackType FakeAdvertisementManager::ScriptedResult() {
    const std::string value = engine::Settings::global().getString(ResultSetting, "success");
    if (value == "success") return CallBackType::Success;
    if (value == "fail") return CallBackType::Fail;
    if (value == "skip") return CallBackType::Skip;
    engine::Log::error(std::string("FakeAdvertisementManager ") + ResultSetting + " must be success, fail or skip, not \"" +
                       value + "\"; answering Fail");
    return CallBackType::Fail;
}

float FakeAdvertisementManager::ScriptedDelay() {
    double delay = DefaultDelay;
    try {
        delay = engine::Settings::global().getDouble(DelaySetting, DefaultDelay);
    } catch (const engine::SettingsError& e) {
        engine::Log::error(std::string("FakeAdvertisementManager ") + e.what());
        return DefaultDelay;
    }
    if (!std::isfinite(delay) || delay < 0) {
        engine::Log::error(std::string("FakeAdvertisementManager ") + DelaySetting +
                           " must be a number of seconds >= 0; using 0.1");
        return DefaultDelay;
    }
    return static_cast<float>(delay);
}

void FakeAdvertisementManager::ShowRewardAd(RewardCallBack callBack, const ParamArray&) {
    engine::Log::info("FakeAdvertisementManager.ShowRewardAd");
    const CallBackType result = ScriptedResult();
    const float delay = ScriptedDelay();
    // Taps are swallowed until the answer; the first answer releases the
    // shared mask even while later requests still wait.
    ClickMaskEffect::Show();
    FrameTimerManager* timers = FrameTimerManager::Instance();
    if (!timers) {  // the application is ending: nothing will run any more
        ClickMaskEffect::Hide();
        if (callBack) callBack(CallBackType::Fail);
        return;
    }
    timers->SetTimer(
        [callBack = std::move(callBack), result] {
            ClickMaskEffect::Hide();
            if (callBack) callBack(result);
        },
        delay, 1, 0);
}
