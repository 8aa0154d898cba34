#pragma once
// The ad manager off the phone: no banner, and every rewarded request is
// answered once, on the main thread, after a short delay, with the click mask
// held meanwhile. Settings script the
// answer for tests and manual checks:
//   "ads.fake.result"  success | fail | skip   (default success)
//   "ads.fake.delay"   seconds                 (default 0.1)
// Requests may overlap: each gets its own timer and its own answer.
#include "ads/IAdvertisementManager.h"
#include "engine/core/Component.h"

class FakeAdvertisementManager : public engine::Component, public IAdvertisementManager {
public:
    static constexpr const char* TypeName = "FakeAdvertisementManager";
    static constexpr const char* ResultSetting = "ads.fake.result";
    static constexpr const char* DelaySetting = "ads.fake.delay";
    static constexpr float DefaultDelay = 0.1f;

    void ShowBannerAd(const ParamArray& paramArray) override;
    void HideBannerAd() override;
    void ShowRewardAd(RewardCallBack callBack, const ParamArray& paramArray) override;

    // The scripted answer and delay (a bad value is logged and replaced by
    // Fail / the default delay).
    static CallBackType ScriptedResult();
    static float ScriptedDelay();
};
