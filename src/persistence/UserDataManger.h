#pragma once
// The only way the game reads and writes persistent player data, and the
// keeper of the two time-refilling resources (Strength and IQ). Every value
// lives in the local save file and is written at once when set. Each
// operation is one whole-file commit through LocalSaveStore, also those that
// change several keys (an economy operation writes the resource's stamp,
// surplus and base together; the first-start defaults go in one commit), so
// a kill or a power loss leaves the values before or after the operation.
// Reads come from the store's copy of the committed content in memory
// (LocalSaveStore::Document), which follows the file when it changes.
// A commit that fails (full disk, read-only folder) changes nothing stored,
// is reported to LocalSaveStore (which shows the recovery gate) and is
// raised to the caller. Main thread only.
//
// Attached to the persistent host object by GameStart, after the save store
// is ready and after the scene manager exists: awake writes the first-start
// defaults and builds the refreshers, onEnable applies the economy policy to
// the GlobalSetting and rebuilds them.
//
// The run's GlobalSetting comes from the source installed with
// SetGlobalSettingSource (the scene manager's record); no source, or a source
// answering nullptr, means "no scene manager".
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/BaseItemRefresh.h"
#include "persistence/UserDataKey.h"
#include "config/GlobalSetting.h"

class UserDataManger : public engine::Component {
public:
    using Key = UserDataKey;
    using BaseItemRefresh = ::BaseItemRefresh;
    using GlobalSettingSource = std::function<GlobalSetting*()>;

    // The attached manager; empty before it is attached and after it is destroyed.
    static inline engine::Ref<UserDataManger> Instance;

    // Where the run's GlobalSetting is found (SceneManager installs
    // "SceneManager.Instance's globalSetting"; tests install their own record).
    // An empty function clears it.
    static void SetGlobalSettingSource(GlobalSettingSource source);
    // The current GlobalSetting; nullptr when there is none.
    static GlobalSetting* CurrentGlobalSetting();

    std::optional<engine::SaveFileSettings> settings;
    std::map<ItemType, BaseItemRefresh> itemRefreshDic;

    // Stored types: int32_t, std::vector<int32_t>, std::vector<uint8_t>,
    // std::string. A missing key gives T{} (0, empty); with T =
    // std::optional<U> it gives std::nullopt. A value stored with another
    // type throws engine::SaveFileTypeError.
    template <class T>
    T GetKey(Key loadKey, const std::string& addStr = "");
    template <class T>
    void SetKey(Key loadKey, const T& v, const std::string& addStr = "");
    // Stores `value` only when the key is absent.
    template <class T>
    void EnsureDefault(Key key, const T& value);
    bool HasKey(Key key, const std::string& addStr = "");

    // The refresher's amount; for a type without refresher the stored value
    // under its name (0 when missing).
    int32_t GetItem(ItemType itemType);
    // Plain store under the type's name (first start only, before the refreshers exist).
    void SetItem(ItemType itemType, int32_t num);

    // Writes a new total as base (up to the cap), surplus and recovery stamp
    // in one commit; returns max(0, total).
    int32_t SetItemTotalForEconomy(ItemType itemType, int32_t total);
    // Both return the new total.
    int32_t AddFixedReward(ItemType itemType, int32_t addNum);
    int32_t AddAdvertisementReward(ItemType itemType, int32_t addNum);
    // False (and nothing written) when the amount held is below max(0, cost).
    bool SpendItemForEconomy(ItemType itemType, int32_t cost);

    static std::string GetRecoverTimeStampKey(ItemType itemType);
    static std::string GetAdditionKey(ItemType itemType);
    // The cap of the type's recovery record (IQ's for any non-zero type);
    // 100 when unavailable or not positive.
    int32_t GetConfiguredMax(ItemType itemType);
    // The step length of that record; when unavailable or not positive 540
    // for Strength and 1800 for any other type.
    int32_t GetConfiguredWaitSecond(ItemType itemType);
    // The save file's settings, fetched once from LocalSaveStore::Settings
    // (throws "Local save is not ready." before the store is ready).
    const engine::SaveFileSettings& GetSetting();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    static std::string StoredKey(Key key, const std::string& addStr) { return UserDataKeyName(key) + addStr; }
    int32_t LoadInt(const std::string& key);
    void StoreInt(const std::string& key, int32_t value);
    // The save file's content (empty when there is none yet), as the store
    // serves it from memory; valid until the next read or write.
    const engine::SaveDocument& Stored();
    // A copy of it to change and write.
    engine::SaveDocument ReadStored();
    // Stored() without writing pending defaults first.
    const engine::SaveDocument& Current();
    engine::SaveDocument otherFile_;
    // Writes the whole content in one commit; a failure is reported to the
    // store (the player is shown the recovery gate) and rethrown.
    void WriteStored(const engine::SaveDocument& doc);
    // The resource's stamp, surplus and base for a new total, into `doc`.
    int32_t PutTotal(engine::SaveDocument& doc, ItemType itemType, int32_t total);
    void WriteCreationDefaults(const GlobalSetting* global);
    // Defaults a failed first-start commit could not write go in with the
    // next operation after the store is ready again.
    void WritePendingDefaults();
    std::function<bool(engine::SaveDocument&)> pendingDefaults_;
    void BuildRefreshers(const GlobalSetting& global);
};

namespace userdata_detail {
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {
    using Value = U;
};
}  // namespace userdata_detail

template <class T>
T UserDataManger::GetKey(Key loadKey, const std::string& addStr) {
    const std::string key = StoredKey(loadKey, addStr);
    const engine::SaveDocument& doc = Stored();
    if constexpr (userdata_detail::IsOptional<T>::value) {
        using U = typename userdata_detail::IsOptional<T>::Value;
        if (!doc.hasKey(key)) return std::nullopt;
        return doc.load<U>(key);
    } else {
        return doc.hasKey(key) ? doc.load<T>(key) : T{};
    }
}

template <class T>
void UserDataManger::SetKey(Key loadKey, const T& v, const std::string& addStr) {
    engine::SaveDocument doc = ReadStored();
    doc.save<T>(StoredKey(loadKey, addStr), v);
    WriteStored(doc);
}

template <class T>
void UserDataManger::EnsureDefault(Key key, const T& value) {
    if (Stored().hasKey(StoredKey(key, ""))) return;
    engine::SaveDocument doc = ReadStored();
    doc.save<T>(StoredKey(key, ""), value);
    WriteStored(doc);
}
