#include "persistence/BaseItemRefresh.h"

#include <algorithm>
#include <limits>

#include "core/Utils.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/ResourceKeys.h"

namespace {

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t storedInt(const engine::SaveDocument& doc, const std::string& key) {
    return !key.empty() && doc.hasKey(key) ? doc.load<int32_t>(key) : 0;
}

}  // namespace

BaseItemRefresh::BaseItemRefresh(ItemType itemType_, const GlobalSetting::BaseData& data,
                                 engine::SaveFileSettings settings)
    : itemType(itemType_),
      max(data.max),
      waitSecond(data.second),
      addNum(data.num),
      isCanBiggerThanMax(data.isCanBiggerThanMax),
      RecoverTimeStampKey(ResourceRecoverTimeStampKey(itemType_)),
      AdditionKey(data.isCanBiggerThanMax ? ResourceAdditionKey(itemType_) : std::string()),
      settings_(std::move(settings)) {}

int32_t BaseItemRefresh::Get() const {
    // The main file is read through the store, from memory while it is unchanged.
    if (LocalSaveStore::Ready() && settings_.path == LocalSaveStore::MainPath()) return ComputeFrom(LocalSaveStore::Document());
    const engine::SaveDocument doc =
        engine::SaveFile::fileExists(settings_) ? engine::SaveFile::readDocument(settings_) : engine::SaveDocument();
    return ComputeFrom(doc);
}

int32_t BaseItemRefresh::ComputeFrom(const engine::SaveDocument& doc) const {
    return Compute(storedInt(doc, ResourceBaseKey(itemType)), storedInt(doc, RecoverTimeStampKey),
                   storedInt(doc, AdditionKey), Utils::GetCurrentTimeStamp());
}

int32_t BaseItemRefresh::Compute(int32_t base, int32_t stamp, int32_t addition, int32_t now) const {
    int64_t value = base;
    // A step length of 0 or less would divide by zero: such a rule recovers
    // nothing. A clock set back before the stamp has recovered nothing yet:
    // the amount never reads below the stored base (negative steps would
    // take units away), and the stamp stays as it is until the next write.
    if (stamp != 0 && waitSecond > 0 && addNum > 0 && now > stamp) {
        const int64_t steps = (static_cast<int64_t>(now) - stamp) / waitSecond;
        value += steps * addNum;
    }
    return clampToInt32(std::min<int64_t>(max, value) + addition);
}
