#include "ads/AdsComponents.h"

#include "ads/FakeAdvertisementManager.h"
#include "ads/WaitAdvertisementNotification.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"

namespace {

constexpr const char* AdsModuleName = "Ads";

template <class T>
void addType(engine::ComponentRegistry& registry, const char* name) {
    if (registry.find(name) == nullptr) registry.add<T>(AdsModuleName, name);
}

}  // namespace

void registerAdsComponents() {
    auto& registry = engine::ComponentRegistry::global();
    addType<FakeAdvertisementManager>(registry, FakeAdvertisementManager::TypeName);
    addType<WaitAdvertisementNotification>(registry, "WaitAdvertisementNotification");
    engine::registerComponentFields<WaitAdvertisementNotification>();
}
