/*
 * Picks the run's ad manager from the setting or the platform and attaches it to the host object,
 * which must exist before Init runs. Without a host, or with an unknown kind, the reference stays
 * empty and Get returns null.
 */
#include "ads/AdvertisementUtils.h"

#include "ads/AdsComponents.h"
#include "ads/FakeAdvertisementManager.h"
#include "ads/GroMoreAdvertisementManager.h"
#include "engine/base/Settings.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

AdvertisementUtils::ManagerRef AdvertisementUtils::advertisementManager;

namespace {

// TARGET_OS_IPHONE is also defined on macOS, as 0, so its value is tested too.
bool isPhonePlatform() {
#if defined(__ANDROID__)
    return true;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return true;
#else
    return false;
#endif
}

}  // namespace

std::string AdvertisementUtils::ChosenManagerKind() {
    return engine::Settings::global().getString(ManagerSetting, isPhonePlatform() ? "mediation" : "fake");
}

engine::GameObject* AdvertisementUtils::FindHost() { return engine::GameObject::find(HostObjectName); }

void AdvertisementUtils::Init() {
    registerAdsComponents();  // the waiting popup's template names its type
    // The reference reads false once its component is destroyed, so a later call then chooses and
    // creates again.
    if (advertisementManager) return;  // set once for the run
    advertisementManager = ManagerRef();
    const std::string kind = ChosenManagerKind();
    if (kind == "fake") {
        if (auto* manager = AddManager<FakeAdvertisementManager>()) advertisementManager = ManagerRef(manager);
        return;
    }
    if (kind == "mediation") {
        // Starts SDK start-up when the component starts (next frame).
        if (auto* manager = AddManager<GroMoreAdvertisementManager>()) advertisementManager = ManagerRef(manager);
        return;
    }
    // The match is exact: "Fake" with a capital ends up here.
    engine::Log::error(std::string("AdvertisementUtils unknown ") + ManagerSetting + " \"" + kind +
                       "\" (expected fake or mediation); no ad manager");
}
