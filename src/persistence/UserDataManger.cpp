/*
 * Reads and writes player values as whole documents: a change copies the stored document, edits
 * the copy and commits it through the save file library. Reads through Stored() first try to write
 * any pending first-start defaults, then take the content from LocalSaveStore or, for settings
 * naming another file, from that file. Resource amounts are split into base, surplus and recovery
 * stamp, which PutTotal sets together so that one commit carries all three. The store must be
 * ready before the settings are first fetched; awake queues the defaults and builds the
 * refreshers, and onEnable rebuilds them once the economy policy has its settings.
 */
#include "persistence/UserDataManger.h"

#include <algorithm>
#include <limits>

#include "album/AllAlbumData.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "core/UtilsPlugin.h"
#include "economy/ResourceEconomyPolicy.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/ResourceKeys.h"

namespace {

UserDataManger::GlobalSettingSource& globalSettingSource() {
    // A function-local static is built at first use, so a source can be set even during another
    // file's static initialisation.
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
    // Without a source the result is null, and the cap and wait lookups then fall back to the
    // policy's constants.
    return source ? source() : nullptr;
}

const engine::SaveFileSettings& UserDataManger::GetSetting() {
    // Fetched once and then kept; while nothing is kept yet, a store that is not ready makes this
    // throw InvalidOperationError.
    if (!settings) settings = LocalSaveStore::Settings();
    return *settings;
}

bool UserDataManger::HasKey(Key key, const std::string& addStr) { return Stored().hasKey(StoredKey(key, addStr)); }

const engine::SaveDocument& UserDataManger::Stored() {
    WritePendingDefaults();
    return Current();
}

// The returned reference is short-lived: the next commit or read may replace the document behind
// it, so code that edits or keeps the content takes a copy.
const engine::SaveDocument& UserDataManger::Current() {
    const engine::SaveFileSettings& s = GetSetting();
    if (LocalSaveStore::Ready() && s.path == LocalSaveStore::MainPath()) return LocalSaveStore::Document();
    // Settings that name another file than the store's main file: read as it is.
    otherFile_ = engine::SaveFile::fileExists(s) ? engine::SaveFile::readDocument(s) : engine::SaveDocument();
    return otherFile_;
}

engine::SaveDocument UserDataManger::ReadStored() { return Stored(); }

void UserDataManger::WriteStored(const engine::SaveDocument& doc) {
    try {
        engine::SaveFile::write(doc, GetSetting());
    } catch (const std::exception& e) {
        // Reporting marks writes as blocked and runs the failure handler before the caller sees
        // the exception; the rethrow keeps a caller from taking the change as stored.
        LocalSaveStore::ReportWriteFailure(e);
        throw;
    }
}

void UserDataManger::WritePendingDefaults() {
    // While writes are blocked the gate is up; the defaults wait for its retry.
    if (!pendingDefaults_ || !LocalSaveStore::Ready() || LocalSaveStore::WriteBlocked()) return;
    // Taken out of the member before the write, so a read made by the failure handler during that
    // write finds nothing pending and does not start it again.
    std::function<bool(engine::SaveDocument&)> apply = std::move(pendingDefaults_);
    pendingDefaults_ = nullptr;
    engine::SaveDocument doc = Current();
    // False means every default was already there, so no commit is made and nothing stays pending.
    if (!apply(doc)) return;
    try {
        WriteStored(doc);
    } catch (const std::exception&) {
        pendingDefaults_ = std::move(apply);
        throw;
    }
}

int32_t UserDataManger::LoadInt(const std::string& key) {
    const engine::SaveDocument& doc = Stored();
    return doc.hasKey(key) ? doc.load<int32_t>(key) : 0;
}

void UserDataManger::StoreInt(const std::string& key, int32_t value) {
    engine::SaveDocument doc = ReadStored();
    doc.save<int32_t>(key, value);
    WriteStored(doc);
}

int32_t UserDataManger::GetItem(ItemType itemType) {
    // Tried here as well because the refresher branch below does not go through Stored() in this
    // method.
    WritePendingDefaults();
    auto it = itemRefreshDic.find(itemType);
    if (it != itemRefreshDic.end()) return it->second.Get();
    return LoadInt(ResourceBaseKey(itemType));
}

// Sets the base amount alone; the surplus and the recovery stamp stay as they were, unlike in
// SetItemTotalForEconomy.
void UserDataManger::SetItem(ItemType itemType, int32_t num) { StoreInt(ResourceBaseKey(itemType), num); }

// Edits only the given document; the caller commits it. With a cap of 5, a total of 7 becomes base
// 5, surplus 2 and stamp 0, while -2 is stored and returned as 0.
int32_t UserDataManger::PutTotal(engine::SaveDocument& doc, ItemType itemType, int32_t total) {
    total = std::max(0, total);
    const int32_t cap = GetConfiguredMax(itemType);
    const int32_t wait = GetConfiguredWaitSecond(itemType);
    const std::string stampKey = GetRecoverTimeStampKey(itemType);
    const std::string baseKey = ResourceBaseKey(itemType);
    const std::string surplusKey = GetAdditionKey(itemType);
    auto stored = [&](const std::string& key) { return doc.hasKey(key) ? doc.load<int32_t>(key) : 0; };
    const int32_t stamp = stored(stampKey);
    const int32_t now = Utils::GetCurrentTimeStamp();
    auto it = itemRefreshDic.find(itemType);
    // The amount before the change, recovery included, has to be worked out from the old values
    // before the saves below overwrite them.
    const int32_t current = it != itemRefreshDic.end()
                                ? it->second.Compute(stored(baseKey), stamp, stored(surplusKey), now)
                                : stored(baseKey);

    const int32_t base = std::min(cap, total);
    const int32_t surplus = std::max(0, total - cap);

    int32_t newStamp = 0;
    if (base < cap) {
        // With a wait of 300, a stamp of 1000 and a clock at 1700, 700 seconds have passed and 700
        // % 300 = 100 belong to the running step, so the new stamp is 1600 and the next unit is
        // due in 200 seconds. An amount that was at the cap until now starts a full wait instead.
        int64_t start = now;
        // Keep the part of the running step that has already passed, so a
        // spend does not restart the wait for the next unit. A clock behind
        // the stamp has passed nothing.
        if (wait >= 1 && current < cap && stamp != 0)
            start -= std::max<int64_t>(0, static_cast<int64_t>(now) - stamp) % wait;
        // 0 means "no recovery running": a clock at the very start of 1970
        // must not stop the refill.
        newStamp = start == 0 ? 1 : static_cast<int32_t>(start);
    }

    doc.save<int32_t>(stampKey, newStamp);
    doc.save<int32_t>(surplusKey, surplus);
    doc.save<int32_t>(baseKey, base);
    return total;
}

int32_t UserDataManger::SetItemTotalForEconomy(ItemType itemType, int32_t total) {
    engine::SaveDocument doc = ReadStored();
    const int32_t result = PutTotal(doc, itemType, total);
    WriteStored(doc);
    return result;
}

int32_t UserDataManger::AddFixedReward(ItemType itemType, int32_t addNum) {
    // The policy works on the amount GetItem reports now, not on the stored base, so recovery
    // counted by a refresher is carried into the new total.
    return SetItemTotalForEconomy(itemType, ResourceEconomyPolicy::AddFixedReward(GetItem(itemType), addNum));
}

int32_t UserDataManger::AddAdvertisementReward(ItemType itemType, int32_t addNum) {
    return SetItemTotalForEconomy(itemType, ResourceEconomyPolicy::AddAdvertisementReward(GetItem(itemType), addNum));
}

bool UserDataManger::SpendItemForEconomy(ItemType itemType, int32_t cost) {
    const int32_t current = GetItem(itemType);
    // A cost above the amount is refused before anything is written: 3 held against a cost of 5
    // returns false. A negative cost counts as 0 in this check.
    if (current < std::max(0, cost)) return false;
    SetItemTotalForEconomy(itemType, ResourceEconomyPolicy::Spend(current, cost));
    return true;
}

std::string UserDataManger::GetRecoverTimeStampKey(ItemType itemType) { return ResourceRecoverTimeStampKey(itemType); }

std::string UserDataManger::GetAdditionKey(ItemType itemType) { return ResourceAdditionKey(itemType); }

int32_t UserDataManger::GetConfiguredMax(ItemType itemType) {
    const GlobalSetting::BaseData* record = recoveryRecord(CurrentGlobalSetting(), itemType);
    // A max of 0 or less counts as not configured here, whereas firstStartAmount turns the same
    // record into a starting amount of 0.
    return record && record->max > 0 ? record->max : ResourceEconomyPolicy::NaturalMax;
}

int32_t UserDataManger::GetConfiguredWaitSecond(ItemType itemType) {
    const GlobalSetting::BaseData* record = recoveryRecord(CurrentGlobalSetting(), itemType);
    if (record && record->second > 0) return record->second;
    return itemType == ItemType::Strength ? ResourceEconomyPolicy::StrengthRecoverySeconds
                                          : ResourceEconomyPolicy::TipRecoverySeconds;
}

void UserDataManger::WriteCreationDefaults(const GlobalSetting* global) {
    // Every default that is missing, in the order of the first start, in one
    // commit: a first start cut short leaves all of them or none.
    const int32_t firstDay = Utils::GetCurrentTimeStamp();
    const int32_t strength = firstStartAmount(recoveryRecord(global, ItemType::Strength));
    const int32_t iq = firstStartAmount(recoveryRecord(global, ItemType::IQ));
    // The time and amounts are captured by value, so defaults written only after a later retry
    // still carry the day of this start.
    auto apply = [firstDay, strength, iq](engine::SaveDocument& doc) {
        bool changed = false;
        auto ensure = [&](const std::string& key, auto value) {
            // A key that exists is left alone even if it holds 0, which keeps progress intact when
            // this runs at every start.
            if (doc.hasKey(key)) return;
            // The argument's type decides the stored type, hence the explicit int32_t{0} in the
            // calls below.
            doc.save<decltype(value)>(key, value);
            changed = true;
        };
        ensure(UserDataKeyName(Key::CurLevel), int32_t{0});
        ensure(UserDataKeyName(Key::DailySign_FirstDay), firstDay);
        ensure(UserDataKeyName(Key::DailySign_SignDay), std::vector<int32_t>{});
        ensure(UserDataKeyName(Key::DailySign_LastClaimDay), int32_t{0});
        ensure(ResourceBaseKey(ItemType::Strength), strength);
        ensure(ResourceBaseKey(ItemType::IQ), iq);
        ensure(UserDataKeyName(Key::Lobby_AddStrengthFinishTime), int32_t{0});
        ensure(UserDataKeyName(Key::Lobby_AddIQFinishTime), int32_t{0});
        ensure(UserDataKeyName(Key::BGMVolume), int32_t{1});
        ensure(UserDataKeyName(Key::SoundVolume), int32_t{1});
        ensure(UserDataKeyName(Key::MainCharacterVolume), int32_t{1});
        // Checked outside ensure as well, so an empty album is not serialised when one is already
        // stored.
        if (!doc.hasKey(UserDataKeyName(Key::AllAlbumData)))
            ensure(UserDataKeyName(Key::AllAlbumData), UtilsPlugin::SerializeObject(AllAlbumData{}));
        return changed;
    };
    pendingDefaults_ = apply;
    try {
        WritePendingDefaults();
    } catch (const std::exception& e) {
        // The store has put up the recovery gate; the defaults stay pending
        // and go in with the first operation after the retry succeeded.
        engine::Log::warning(std::string("UserDataManger first-start defaults not written: ") + e.what());
    }
}

// A type whose record is null gets no refresher, and GetItem then returns its stored base amount.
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
    // Runs before the refreshers are built, so on a fresh save they normally find the starting
    // amounts in place.
    WriteCreationDefaults(global);
    if (global) BuildRefreshers(*global);
}

void UserDataManger::onEnable() {
    GlobalSetting* global = CurrentGlobalSetting();
    ResourceEconomyPolicy::ApplyGlobalSetting(global);
    if (!global) return;
    // Clearing first drops the refresher of a type whose record is gone, which insert_or_assign
    // alone would leave behind. With null settings the return above keeps the existing refreshers.
    itemRefreshDic.clear();
    BuildRefreshers(*global);
}

void UserDataManger::onDestroy() {
    // A newer object may have taken over Instance in its own awake; destroying the older one must
    // not clear it.
    if (Instance.get() == this) Instance = nullptr;
}
