#pragma once
// The ad manager off the phone: no banner, and every rewarded request is
// answered once, on the main thread, after a short delay, with the click mask
// held meanwhile. Settings script the
// answer for tests and manual checks:
//   "ads.fake.result"  success | fail | skip   (default success)
//   "ads.fake.delay"   seconds                 (default 0.1)
// Requests may overlap: each gets its own timer and its own answer. The
// timers belong to the scene; an answer whose scene went before it fired is
// set again on the next scene's timers for the time it still had to wait, so
// no request is left unanswered with the mask held.
#include <memory>
#include <vector>

#include "ads/IAdvertisementManager.h"
#include "core/FrameTimerManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

    void update() override;

    // Requests not answered yet.
    size_t PendingCount() const { return pending_.size(); }

private:
    struct PendingAnswer {
        RewardCallBack callBack;
        CallBackType result;
        double dueAt;  // real time since start
        engine::Ref<FrameTimerManager> timers;
    };
    void Arm(const std::shared_ptr<PendingAnswer>& pending, FrameTimerManager& timers);
    void Answer(const std::shared_ptr<PendingAnswer>& pending);
    // Releases the mask and calls back with the answer.
    static void Deliver(const PendingAnswer& pending);

    std::vector<std::shared_ptr<PendingAnswer>> pending_;
};
