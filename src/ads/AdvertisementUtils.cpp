#include "ads/AdvertisementUtils.h"

#include "ads/AdsComponents.h"
#include "ads/FakeAdvertisementManager.h"
#include "engine/base/Settings.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

AdvertisementUtils::ManagerRef AdvertisementUtils::advertisementManager;

namespace {

constexpr const char* MediationManagerName = "GroMoreAdvertisementManager";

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
    if (advertisementManager) return;  // set once for the run
    advertisementManager = ManagerRef();
    const std::string kind = ChosenManagerKind();
    if (kind == "fake") {
        if (auto* manager = AddManager<FakeAdvertisementManager>()) advertisementManager = ManagerRef(manager);
        return;
    }
    if (kind == "mediation") {
        // The mediation manager is not part of this build yet: refuse clearly
        // and leave the manager absent, so advert buttons show their failure.
        if (!FindHost()) {
            engine::Log::error("AdvertisementUtils AddManager obj is null");
            return;
        }
        engine::Log::warning(std::string("AdvertisementUtils ") + MediationManagerName +
                             " is not available in this build");
        engine::Log::error(std::string("AdvertisementUtils AddManager component creation failed: ") +
                           MediationManagerName);
        return;
    }
    engine::Log::error(std::string("AdvertisementUtils unknown ") + ManagerSetting + " \"" + kind +
                       "\" (expected fake or mediation); no ad manager");
}
