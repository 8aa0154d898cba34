// The resource bar's balances and the two advert buttons of the lobby.
#include "ads/RewardAdRequest.h"
#include "economy/ResourceEconomyPolicy.h"
#include "economy/screens/RewardNotification.h"
#include "lobby/LobbyCanvas.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "prompts/UIUtils.h"

namespace {

// The amount is not clamped to the maximum: 70 of 50 reads "70/50".
std::string balanceText(int32_t amount, int32_t max) { return std::to_string(amount) + "/" + std::to_string(max); }

// The member pointer picks the Strength or the IQ record, so both balances share one lookup. If
// the scene manager, the settings or the record is absent, NaturalMax stands in.
int32_t configuredMax(std::shared_ptr<GlobalSetting::BaseData> GlobalSetting::*record) {
    SceneManager* scenes = SceneManager::Instance.get();
    if (!scenes || !scenes->globalSetting) return ResourceEconomyPolicy::NaturalMax;
    const auto& data = (*scenes->globalSetting).*record;
    return data ? data->max : ResourceEconomyPolicy::NaturalMax;
}

}  // namespace

// The content only changes the wording of the prompt; the reward is LobbyStrengthAdReward whatever
// the text says.
void LobbyCanvas::ShowStrengthAdConfirmation(const std::string& content) {
    engine::Ref<LobbyCanvas> self(this);
    const RewardAdRequest request(UIUtils::GetItemTypeName(ItemType::Strength), ResourceEconomyPolicy::LobbyStrengthAdReward);
    UIUtils::ShowRewardAdConfirmPolicy(
        content,
        [self] {
            // The user data is looked up when the reward callback runs, not when the prompt opens,
            // since the advert lies between the two.
            UserDataManger* userData = UserDataManger::Instance.get();
            if (!userData) return;
            const int32_t before = userData->GetItem(ItemType::Strength);
            const int32_t after = userData->AddAdvertisementReward(ItemType::Strength, ResourceEconomyPolicy::LobbyStrengthAdReward);
            // The lobby may be gone by now. Only its refresh depends on it; the reward is added
            // and the popup opened either way.
            if (self) self->UpdateStrength();
            // The popup shows the measured gain and not the constant: a balance going from 10 to
            // 30 shows 20, and one going from 35 to 50 would show 15.
            RewardNotification::Open(after - before, 0);
        },
        &request);
}

void LobbyCanvas::OnStrengthAdBtnByPolicy() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    ShowStrengthAdConfirmation("是否观看广告获得" + std::to_string(ResourceEconomyPolicy::LobbyStrengthAdReward) +
                               UIUtils::GetItemTypeName(ItemType::Strength));
}

void LobbyCanvas::OnIQAdBtnByPolicy() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    const RewardAdRequest request(UIUtils::GetItemTypeName(ItemType::IQ), ResourceEconomyPolicy::LobbyTipAdReward);
    UIUtils::ShowRewardAdConfirmPolicy(
        "是否观看广告获得" + std::to_string(ResourceEconomyPolicy::LobbyTipAdReward) + UIUtils::GetItemTypeName(ItemType::IQ),
        [] {
            UserDataManger* userData = UserDataManger::Instance.get();
            if (!userData) return;
            const int32_t before = userData->GetItem(ItemType::IQ);
            const int32_t after = userData->AddAdvertisementReward(ItemType::IQ, ResourceEconomyPolicy::LobbyTipAdReward);
            // The gain goes in the second argument here, where the Strength advert passes 0; the
            // first is the Strength amount.
            RewardNotification::Open(0, after - before);
        },
        &request);
}

// Refreshes the IQ balance and the sign-in reminder as well as Strength. Without user data it
// returns before any of them.
void LobbyCanvas::UpdateStrength() {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) return;
    if (strengthText)
        strengthText->setText(balanceText(userData->GetItem(ItemType::Strength), configuredMax(&GlobalSetting::strengthRecoverData)));
    if (strengthFullTextObj) strengthFullTextObj->setActive(false);
    // This text exists only once ConfigureResourceBalanceDisplay has cloned it, so it is tested
    // apart from the Strength text.
    if (iqBalanceText)
        iqBalanceText->setText(balanceText(userData->GetItem(ItemType::IQ), configuredMax(&GlobalSetting::iqRecoverData)));
    RefreshDailySignReminder();
}

void LobbyCanvas::UpdateResourceEconomyAdButtons() {
    // Each widget is optional, so a template that lacks one still gets the others switched on.
    for (engine::Button* button : {strengthPlayBtn.get(), iqPlayBtn.get()})
        if (button) button->gameObject()->setActive(true);
    for (engine::GameObject* icon : {strengthImageObj.get(), iqImageObj.get()})
        if (icon) icon->setActive(true);
    if (strengthAddNumText) {
        strengthAddNumText->gameObject()->setActive(true);
        // The label is built from the same constant as the prompt and the grant, so the three
        // amounts cannot drift apart.
        strengthAddNumText->setText("+" + std::to_string(ResourceEconomyPolicy::LobbyStrengthAdReward));
    }
    if (iqAddNumText) {
        iqAddNumText->gameObject()->setActive(true);
        iqAddNumText->setText("+" + std::to_string(ResourceEconomyPolicy::LobbyTipAdReward));
    }
}
