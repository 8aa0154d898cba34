#pragma once
// The popup fixture (save, configuration, audio, "MasterCanvas" with the popup
// layer and an event system) plus UIEffectManager on the host and a scripted
// ad manager that answers on the next frame.
#include <optional>
#include <vector>

#include "../popups/PopupFixture.h"
#include "ads/AdvertisementUtils.h"
#include "ads/IAdvertisementManager.h"
#include "ads/RewardAdRequest.h"
#include "engine/core/Time.h"
#include "ui/ClickMaskEffect.h"
#include "ui/ConfirmNotification.h"
#include "ui/UIEffectManager.h"

namespace utilstest {

class ScriptedAdManager : public engine::Component, public IAdvertisementManager {
public:
    CallBackType result = CallBackType::Success;
    std::vector<RewardAdRequest> requests;

    void ShowBannerAd(const ParamArray&) override {}
    void HideBannerAd() override {}
    void ShowRewardAd(RewardCallBack callBack, const ParamArray& paramArray) override {
        requests.push_back(RewardAdRequest::FindIn(paramArray));
        pending_ = std::move(callBack);
    }
    void update() override {
        if (!pending_) return;
        auto callBack = std::move(pending_);
        pending_ = nullptr;
        callBack(result);
    }

private:
    RewardCallBack pending_;
};

class UtilsTest : public popuptest::PopupTest {
protected:
    void SetUp() override {
        popuptest::PopupTest::SetUp();
        effects_ = host_->addComponent<UIEffectManager>();
        ads_ = host_->addComponent<ScriptedAdManager>();
        AdvertisementUtils::advertisementManager = AdvertisementUtils::ManagerRef(ads_);
        frame();
    }
    void TearDown() override {
        AdvertisementUtils::advertisementManager = AdvertisementUtils::ManagerRef();
        ClickMaskEffect::clickMaskEffectData.reset();
        popuptest::PopupTest::TearDown();
    }

    // Texts of the toasts being shown.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        if (MessageNotification* popup = MessageNotification::Instance.get())
            for (const auto& item : popup->Items())
                if (item->gameObject && item->gameObject->activeSelf()) out.push_back(item->text->text());
        return out;
    }
    // A tap at the middle of the screen, whatever is on top.
    void tapCentre() {
        engine::HeadlessInput::tapAt({540, 960}, [this] { frame(); });
    }
    static float now() { return static_cast<float>(engine::Time::time()); }

    UIEffectManager* effects_ = nullptr;
    ScriptedAdManager* ads_ = nullptr;
};

}  // namespace utilstest
