#include "persistence/UserDataManger.h"

#include <algorithm>
#include <limits>

#include "album/AllAlbumData.h"
#include "core/Utils.h"
#include "core/UtilsPlugin.h"
#include "economy/ResourceEconomyPolicy.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/ResourceKeys.h"

namespace {

UserDataManger::GlobalSettingSource& globalSettingSource() {
    static UserDataManger::GlobalSettingSource source;
    return source;
}

// The recovery record of a type: Strength's for Strength, IQ's for any other.
const GlobalSetting::BaseData* recoveryRecord(const GlobalSetting* global, ItemType itemType) {
    if (!global) return nullptr;
    return itemType == ItemType::Strength ? global->strengthRecoverData.get() : global->iqRecoverData.get();
}

// A fresh save's amount: the record's max as the asset holds it (the policy
// is not yet applied); without a record the natural cap.
int32_t firstStartAmount(const GlobalSetting::BaseData* record) {
    return record ? std::max(0, record->max) : ResourceEconomyPolicy::NaturalMax;
}

}  // namespace

void UserDataManger::SetGlobalSettingSource(GlobalSettingSource source) { globalSettingSource() = std::move(source); }

GlobalSetting* UserDataManger::CurrentGlobalSetting() {
    const auto& source = globalSettingSource();
    return source ? source() : nullptr;
}

const engine::SaveFileSettings& UserDataManger::GetSetting() {
    if (!settings) settings = LocalSaveStore::Settings();
    return *settings;
}

bool UserDataManger::HasKey(Key key, const std::string& addStr) {
    return engine::SaveFile::keyExists(StoredKey(key, addStr), GetSetting());
}

int32_t UserDataManger::LoadInt(const std::string& key) { return engine::SaveFile::load<int32_t>(key, 0, GetSetting()); }

void UserDataManger::StoreInt(const std::string& key, int32_t value) {
    engine::SaveFile::save<int32_t>(key, value, GetSetting());
}

int32_t UserDataManger::GetItem(ItemType itemType) {
    auto it = itemRefreshDic.find(itemType);
    if (it != itemRefreshDic.end()) return it->second.Get();
    return LoadInt(ResourceBaseKey(itemType));
}

void UserDataManger::SetItem(ItemType itemType, int32_t num) { StoreInt(ResourceBaseKey(itemType), num); }

int32_t UserDataManger::SetItemTotalForEconomy(ItemType itemType, int32_t total) {
    total = std::max(0, total);
    const int32_t cap = GetConfiguredMax(itemType);
    const int32_t wait = GetConfiguredWaitSecond(itemType);
    const int32_t current = GetItem(itemType);
    const std::string stampKey = GetRecoverTimeStampKey(itemType);
    const int32_t stamp = LoadInt(stampKey);

    const int32_t base = std::min(cap, total);
    const int32_t surplus = std::max(0, total - cap);

    int32_t newStamp = 0;
    if (base < cap) {
        const int32_t now = Utils::GetCurrentTimeStamp();
        int64_t start = now;
        // Keep the part of the running step that has already passed, so a
        // spend does not restart the wait for the next unit.
        if (wait >= 1 && current < cap && stamp != 0)
            start -= std::max<int64_t>(0, static_cast<int64_t>(now) - stamp) % wait;
        newStamp = static_cast<int32_t>(start);
    }

    StoreInt(stampKey, newStamp);
    StoreInt(GetAdditionKey(itemType), surplus);
    StoreInt(ResourceBaseKey(itemType), base);
    return total;
}

int32_t UserDataManger::AddFixedReward(ItemType itemType, int32_t addNum) {
    return SetItemTotalForEconomy(itemType, ResourceEconomyPolicy::AddFixedReward(GetItem(itemType), addNum));
}

int32_t UserDataManger::AddAdvertisementReward(ItemType itemType, int32_t addNum) {
    return SetItemTotalForEconomy(itemType, ResourceEconomyPolicy::AddAdvertisementReward(GetItem(itemType), addNum));
}

bool UserDataManger::SpendItemForEconomy(ItemType itemType, int32_t cost) {
    const int32_t current = GetItem(itemType);
    if (current < std::max(0, cost)) return false;
    SetItemTotalForEconomy(itemType, ResourceEconomyPolicy::Spend(current, cost));
    return true;
}

std::string UserDataManger::GetRecoverTimeStampKey(ItemType itemType) { return ResourceRecoverTimeStampKey(itemType); }

std::string UserDataManger::GetAdditionKey(ItemType itemType) { return ResourceAdditionKey(itemType); }

int32_t UserDataManger::GetConfiguredMax(ItemType itemType) {
    const GlobalSetting::BaseData* record = recoveryRecord(CurrentGlobalSetting(), itemType);
    return record && record->max > 0 ? record->max : ResourceEconomyPolicy::NaturalMax;
}

int32_t UserDataManger::GetConfiguredWaitSecond(ItemType itemType) {
    const GlobalSetting::BaseData* record = recoveryRecord(CurrentGlobalSetting(), itemType);
    if (record && record->second > 0) return record->second;
    return itemType == ItemType::Strength ? ResourceEconomyPolicy::StrengthRecoverySeconds
                                          : ResourceEconomyPolicy::TipRecoverySeconds;
}

void UserDataManger::WriteCreationDefaults(const GlobalSetting* global) {
    EnsureDefault<int32_t>(Key::CurLevel, 0);
    EnsureDefault<int32_t>(Key::DailySign_FirstDay, Utils::GetCurrentTimeStamp());
    EnsureDefault<std::vector<int32_t>>(Key::DailySign_SignDay, {});
    EnsureDefault<int32_t>(Key::DailySign_LastClaimDay, 0);

    for (ItemType type : {ItemType::Strength, ItemType::IQ})
        if (!engine::SaveFile::keyExists(ResourceBaseKey(type), GetSetting()))
            SetItem(type, firstStartAmount(recoveryRecord(global, type)));

    EnsureDefault<int32_t>(Key::Lobby_AddStrengthFinishTime, 0);
    EnsureDefault<int32_t>(Key::Lobby_AddIQFinishTime, 0);
    EnsureDefault<int32_t>(Key::BGMVolume, 1);
    EnsureDefault<int32_t>(Key::SoundVolume, 1);
    EnsureDefault<int32_t>(Key::MainCharacterVolume, 1);

    if (!HasKey(Key::AllAlbumData)) SetKey<std::vector<uint8_t>>(Key::AllAlbumData, UtilsPlugin::SerializeObject(AllAlbumData{}));
}

void UserDataManger::BuildRefreshers(const GlobalSetting& global) {
    if (global.strengthRecoverData)
        itemRefreshDic.insert_or_assign(ItemType::Strength,
                                        BaseItemRefresh(ItemType::Strength, *global.strengthRecoverData, GetSetting()));
    if (global.iqRecoverData)
        itemRefreshDic.insert_or_assign(ItemType::IQ,
                                        BaseItemRefresh(ItemType::IQ, *global.iqRecoverData, GetSetting()));
}

void UserDataManger::awake() {
    Instance = this;
    const GlobalSetting* global = CurrentGlobalSetting();
    WriteCreationDefaults(global);
    if (global) BuildRefreshers(*global);
}

void UserDataManger::onEnable() {
    GlobalSetting* global = CurrentGlobalSetting();
    ResourceEconomyPolicy::ApplyGlobalSetting(global);
    if (!global) return;
    itemRefreshDic.clear();
    BuildRefreshers(*global);
}

void UserDataManger::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}
