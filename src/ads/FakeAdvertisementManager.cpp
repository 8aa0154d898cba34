/*
 * Answers rewarded-ad requests from settings instead of from an ad SDK. ShowRewardAd raises the
 * click mask and keeps a PendingAnswer with an absolute due time in pending_, and Arm sets a timer
 * for it. The timer leads to Answer, which takes the entry off the list, and then to Deliver,
 * which drops the mask and calls back. update goes through pending_ and arms again the entries
 * whose timer manager is gone.
 */
#include "ads/FakeAdvertisementManager.h"

#include <algorithm>
#include <cmath>

#include "core/FrameTimerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/Time.h"
#include "ui/ClickMaskEffect.h"

void FakeAdvertisementManager::ShowBannerAd(const ParamArray&) {}

void FakeAdvertisementManager::HideBannerAd() { engine::Log::info("FakeAdvertisementManager.HideBannerAd"); }

// The match is exact: "Success" is logged as an error and answers Fail, so a mistyped script does
// not pass for a success.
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
    // isfinite is needed besides the sign test, since NaN < 0 is false. Zero is allowed.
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
    auto pending = std::make_shared<PendingAnswer>(
        PendingAnswer{std::move(callBack), result, engine::Time::realtimeSinceStartup() + delay, nullptr});
    pending_.push_back(pending);
    Arm(pending, *timers);
}

void FakeAdvertisementManager::Arm(const std::shared_ptr<PendingAnswer>& pending, FrameTimerManager& timers) {
    pending->timers = &timers;
    // Worked out from the absolute due time, so a second Arm waits for the rest: due at 20.0 and
    // armed again at 14.5 gives 5.5 s, and a time already past gives 0.
    const double wait = std::max(0.0, pending->dueAt - engine::Time::realtimeSinceStartup());
    engine::Ref<FakeAdvertisementManager> self(this);
    timers.SetTimer(
        [self, pending] {
            if (FakeAdvertisementManager* manager = self.get())
                manager->Answer(pending);
            else  // the manager went first: answer all the same
                Deliver(*pending);
        },
        static_cast<float>(wait), 1, 0);
}

void FakeAdvertisementManager::Answer(const std::shared_ptr<PendingAnswer>& pending) {
    auto it = std::find(pending_.begin(), pending_.end(), pending);
    if (it == pending_.end()) return;  // answered already
    // Erased before the callback runs: a callback that asks for another ad may grow pending_, and
    // PendingCount no longer counts this one.
    pending_.erase(it);
    Deliver(*pending);
}

void FakeAdvertisementManager::Deliver(const PendingAnswer& pending) {
    // Hidden before the callback: if that calls ShowRewardAd, the mask it raises must stay up.
    ClickMaskEffect::Hide();
    if (pending.callBack) pending.callBack(pending.result);
}

void FakeAdvertisementManager::update() {
    // Loops over a copy, so an entry leaving pending_ meanwhile does not upset the iteration.
    for (auto pending : std::vector<std::shared_ptr<PendingAnswer>>(pending_)) {
        if (pending->timers) continue;  // its scene's timers still hold it
        FrameTimerManager* timers = FrameTimerManager::Instance();
        if (!timers) return;  // the application is ending
        Arm(pending, *timers);
    }
}
