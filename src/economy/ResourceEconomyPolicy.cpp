/*
 * Overwrites loaded configuration records with the balance constants and does the arithmetic for
 * spending and rewarding. The apply functions change the records in place and set fixed values, so
 * applying them again gives the same result. The balance functions take a current amount and
 * return the new one without storing it; they calculate in 64 bits and clamp before narrowing back
 * to int32.
 */
#include "economy/ResourceEconomyPolicy.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Widens as well as clamps, so the sum of two results cannot overflow.
int64_t nonNegative(int32_t v) { return std::max<int64_t>(0, v); }

void setCost(CostData* cost, ItemType type, int32_t amount) {
    if (!cost) return;
    cost->moneyType = type;
    cost->costNum = amount;
}

void setAdvertReward(LobbyData::AddData* add, int32_t amount) {
    if (!add) return;
    add->addNum = amount;
    add->coolTime = 0;
}

}  // namespace

void ResourceEconomyPolicy::ApplyGlobalSetting(GlobalSetting* global) {
    if (!global) return;
    ApplyRecovery(global->strengthRecoverData.get(), StrengthRecoverySeconds);
    ApplyRecovery(global->iqRecoverData.get(), TipRecoverySeconds);
    setCost(global->tipsCostData.get(), ItemType::IQ, NormalTipCost);
    setCost(global->puzzleCoseData.get(), ItemType::IQ, PuzzleTipCost);
    if (global->randomAddData) global->randomAddData->randomNum = -1;
}

void ResourceEconomyPolicy::ApplyRecovery(GlobalSetting::BaseData* data, int32_t recoverySeconds) {
    if (!data) return;
    data->max = NaturalMax;
    data->second = recoverySeconds;
    data->num = 1;
    data->isCanBiggerThanMax = true;
}

void ResourceEconomyPolicy::ApplyLobbyData(LobbyData* lobby) {
    if (!lobby) return;
    setAdvertReward(lobby->strengthAddData.get(), LobbyStrengthAdReward);
    setAdvertReward(lobby->iqAddData.get(), LobbyTipAdReward);
    for (size_t i = 0; i < lobby->dataArray.size(); ++i) {
        LobbyData::Data* level = lobby->dataArray[i].get();
        if (!level) continue;
        // The index is range-checked before it is narrowed for IsFreeLevel. Positions 5 and 8 cost
        // 0 and position 6 costs 20; a null entry is skipped but still takes up its position.
        const bool free = i <= static_cast<size_t>(std::numeric_limits<int32_t>::max()) &&
                          IsFreeLevel(static_cast<int32_t>(i));
        setCost(level->costData.get(), ItemType::Strength, free ? 0 : LevelCost);
    }
}

void ResourceEconomyPolicy::ApplyDailySignData(DailySignData* daily) {
    if (!daily) return;
    // A list of the wrong length is thrown away whole and replaced by null slots, which the loop
    // below fills. With the right length, existing entries are edited in place, so holders of the
    // same pointers see the new rewards.
    if (daily->dataArray.size() != DailyAmounts.size())
        daily->dataArray = std::vector<std::shared_ptr<DailySignData::Data>>(DailyAmounts.size());
    for (size_t i = 0; i < DailyAmounts.size(); ++i) {
        auto& entry = daily->dataArray[i];
        if (!entry) entry = std::make_shared<DailySignData::Data>();
        entry->itemType = DailyItemTypes[i];
        entry->num = DailyAmounts[i];
    }
}

bool ResourceEconomyPolicy::IsFreeLevel(int32_t levelIndex) {
    return std::find(FreeLevels.begin(), FreeLevels.end(), levelIndex) != FreeLevels.end();
}

bool ResourceEconomyPolicy::IsReplay(int32_t levelIndex, int32_t unlockedLevel) {
    return levelIndex >= 0 && levelIndex < unlockedLevel;
}

// Does not check whether the balance covers the amount: 10 minus 30 gives 0, and an amount of -5
// leaves 10 unchanged. Callers that must refuse a purchase have to compare first.
int32_t ResourceEconomyPolicy::Spend(int32_t current, int32_t amount) {
    return static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(current) - nonNegative(amount)));
}

int32_t ResourceEconomyPolicy::AddFixedReward(int32_t current, int32_t amount) {
    const int64_t c = nonNegative(current);
    // Without this early return the clamp below would cut a surplus: 12000 plus 20 stays 12000,
    // while 9990 plus 20 becomes 9999.
    if (c >= FixedRewardMax) return static_cast<int32_t>(c);
    return static_cast<int32_t>(std::min<int64_t>(c + nonNegative(amount), FixedRewardMax));
}

int32_t ResourceEconomyPolicy::AddAdvertisementReward(int32_t current, int32_t amount) {
    return static_cast<int32_t>(std::min<int64_t>(nonNegative(current) + nonNegative(amount), kInt32Max));
}
