/*
 * Enters the ad managers and the waiting popup in the global component registry under one module
 * name.
 */
#include "ads/AdsComponents.h"

#include "ads/FakeAdvertisementManager.h"
#include "ads/GroMoreAdvertisementManager.h"
#include "ads/WaitAdvertisementNotification.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"

namespace {

constexpr const char* AdsModuleName = "Ads";

}  // namespace

void registerAdsComponents() {
    auto& registry = engine::ComponentRegistry::global();
    // Repeated calls are expected, from the game's set-up and from AdvertisementUtils::Init, so an
    // entry already present is kept.
    registry.addIfAbsent<FakeAdvertisementManager>(AdsModuleName, FakeAdvertisementManager::TypeName);
    registry.addIfAbsent<GroMoreAdvertisementManager>(AdsModuleName, GroMoreAdvertisementManager::TypeName);
    registry.addIfAbsent<WaitAdvertisementNotification>(AdsModuleName, "WaitAdvertisementNotification");
    engine::registerComponentFields<WaitAdvertisementNotification>();
}
