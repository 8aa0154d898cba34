#pragma once
// The game's balance, fixed in code: prices, rewards, caps and refill times,
// written over the authored configuration records before they are used, and
// the arithmetic of spending and rewarding (clamped at zero, no overflow).
// Stateless; the apply operations change only the record passed in and do
// nothing for a null record (or a null nested record or entry).
#include <array>
#include <cstdint>
#include <memory>

#include "economy/DailySignData.h"
#include "core/ItemType.h"
#include "economy/LobbyData.h"
#include "config/GlobalSetting.h"

class ResourceEconomyPolicy {
public:
    static constexpr int32_t NaturalMax = 100;
    static constexpr int32_t FixedRewardMax = 9999;
    static constexpr int32_t StrengthRecoverySeconds = 540;
    static constexpr int32_t TipRecoverySeconds = 1800;
    static constexpr int32_t LobbyStrengthAdReward = 20;
    static constexpr int32_t LobbyTipAdReward = 40;
    static constexpr int32_t NormalTipCost = 30;
    static constexpr int32_t PuzzleTipCost = 50;
    static constexpr int32_t LevelCost = 20;

    // Level indices that cost nothing to start.
    static constexpr std::array<int32_t, 2> FreeLevels = {5, 8};

    // The seven sign-in steps.
    static constexpr std::array<ItemType, 7> DailyItemTypes = {ItemType::Strength, ItemType::IQ,       ItemType::Strength,
                                                               ItemType::IQ,       ItemType::Strength, ItemType::IQ,
                                                               ItemType::Strength};
    static constexpr std::array<int32_t, 7> DailyAmounts = {20, 10, 20, 20, 20, 30, 20};

    ResourceEconomyPolicy() = delete;

    // Both recovery records (cap 100, one unit per step, surplus allowed;
    // 540 s for Strength, 1800 s for IQ), the two hint prices (IQ 30 and 50)
    // and randomAddData.randomNum = -1 (the lobby's free-resource button never shows).
    static void ApplyGlobalSetting(GlobalSetting* global);
    static void ApplyGlobalSetting(const std::shared_ptr<GlobalSetting>& global) { ApplyGlobalSetting(global.get()); }
    static void ApplyRecovery(GlobalSetting::BaseData* data, int32_t recoverySeconds);
    // Advert rewards 20 / 40 with cool time 0; every level costs 20 Strength,
    // the free levels 0.
    static void ApplyLobbyData(LobbyData* lobby);
    static void ApplyLobbyData(const std::shared_ptr<LobbyData>& lobby) { ApplyLobbyData(lobby.get()); }
    // Exactly seven entries with the table's rewards.
    static void ApplyDailySignData(DailySignData* daily);
    static void ApplyDailySignData(const std::shared_ptr<DailySignData>& daily) { ApplyDailySignData(daily.get()); }

    static bool IsFreeLevel(int32_t levelIndex);
    // 0 <= levelIndex < unlockedLevel.
    static bool IsReplay(int32_t levelIndex, int32_t unlockedLevel);
    // max(0, current - max(0, amount)).
    static int32_t Spend(int32_t current, int32_t amount);
    // Adds up to the 9999 ceiling; a balance already at or above it is
    // returned unchanged (never lowered). Negative inputs count as 0.
    static int32_t AddFixedReward(int32_t current, int32_t amount);
    // Adds without a ceiling other than the int32 range. Negative inputs count as 0.
    static int32_t AddAdvertisementReward(int32_t current, int32_t amount);
};
