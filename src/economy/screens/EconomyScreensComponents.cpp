/*
 * Enters three component types in the global registry under "Economy" and registers the fields of
 * each type after adding it; addIfAbsent leaves a type that is already present alone, which lets
 * the function be called again.
 */
#include "economy/screens/EconomyScreensComponents.h"

#include "economy/screens/DailySignNotification.h"
#include "economy/screens/GiftCodeService.h"
#include "economy/screens/RewardNotification.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"

void registerEconomyScreensComponents() {
    auto& registry = engine::ComponentRegistry::global();
    registry.addIfAbsent<RewardNotification>("Economy", "RewardNotification");
    registry.addIfAbsent<DailySignNotification>("Economy", "DailySignNotification");
    engine::registerComponentFields<RewardNotification>();
    engine::registerComponentFields<DailySignNotification>();
    registry.addIfAbsent<GiftCodeService>("Economy", "GiftCodeService");
    engine::registerComponentFields<GiftCodeService>();
}
