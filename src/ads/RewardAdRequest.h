#pragma once
// What a rewarded video grants, as told to the ad network. Immutable; two
// requests are equal when amount and name (exact, case-sensitive) are.
#include <cstddef>
#include <optional>
#include <string>

#include "ads/IAdvertisementManager.h"

class RewardAdRequest final {
public:
    static constexpr const char* DefaultRewardName = "游戏奖励";
    static constexpr int DefaultRewardAmount = 1;
    // Default name and amount; shared.
    static const RewardAdRequest Default;

    // An absent, empty or all-white-space name becomes DefaultRewardName,
    // any other is trimmed of white space (Unicode, e.g. U+3000, included);
    // the amount is at least 1.
    RewardAdRequest(std::optional<std::string> rewardName, int rewardAmount);
    RewardAdRequest(std::nullptr_t, int rewardAmount) : RewardAdRequest(std::nullopt, rewardAmount) {}

    const std::string& RewardName() const { return rewardName_; }
    int RewardAmount() const { return rewardAmount_; }

    bool operator==(const RewardAdRequest& other) const = default;

    // The first element of paramArray holding a RewardAdRequest, or Default.
    static const RewardAdRequest& FindIn(const IAdvertisementManager::ParamArray& paramArray);

private:
    std::string rewardName_;
    int rewardAmount_;
};
