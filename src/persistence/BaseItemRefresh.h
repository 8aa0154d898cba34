#pragma once
// The recovery rule of one resource, built from its GlobalSetting::BaseData.
// The amount is computed when read: base + whole steps since the recovery
// stamp, capped, plus the surplus. Nothing is written while time passes.
#include <cstdint>
#include <string>

#include "core/ItemType.h"
#include "engine/savefile/SaveDocument.h"
#include "engine/savefile/SaveFileSettings.h"
#include "config/GlobalSetting.h"

class BaseItemRefresh {
public:
    // `settings` names the save file the resource is read from.
    BaseItemRefresh(ItemType itemType, const GlobalSetting::BaseData& data, engine::SaveFileSettings settings);

    ItemType itemType;
    int32_t max;
    // Seconds per recovery step; 0 or less means no recovery.
    int32_t waitSecond;
    // Units per step.
    int32_t addNum;
    bool isCanBiggerThanMax;
    std::string RecoverTimeStampKey;
    // Empty when the resource may not exceed its cap (no surplus is read).
    std::string AdditionKey;

    // The current amount from the stored values (missing keys as 0).
    int32_t Get() const;
    // The same rule on given stored values, at time `now` (Unix seconds).
    int32_t Compute(int32_t base, int32_t stamp, int32_t addition, int32_t now) const;

private:
    int32_t ComputeFrom(const engine::SaveDocument& doc) const;
    engine::SaveFileSettings settings_;
};
