// Class-wide parts and start-up: the ad profile, SDK configuration and
// start, the first loads, clean-up.
#include "ads/GroMoreAdvertisementManager.h"

#include <nlohmann/json.hpp>

#include <map>

#include "ads/GroMoreLog.h"
#include "ads/RewardAdRequest.h"
#include "core/MainThreadExecuteManager.h"
#include "engine/base/Settings.h"
#include "engine/http/HttpClient.h"

using namespace gromore_log;

namespace {

// Live managers by number, main thread only (the SDK's start callback
// crosses threads carrying just the number).
std::map<int, GroMoreAdvertisementManager*>& liveManagers() {
    static std::map<int, GroMoreAdvertisementManager*> map;
    return map;
}
// Raised before use, so the first manager gets 1 and 0 means awake has not run. Numbers are not
// handed out twice.
int nextInstanceNumber = 0;

// A deployment value of a fixed form: `digits` decimal digits (or empty
// when `emptyAllowed`); anything else is refused with an error and the
// default used.
std::string idSetting(const char* key, const char* fallback, size_t digits, bool emptyAllowed) {
    // With digits = 7, "5403118" passes, while "540311" (too short) and "540311a" (a letter) are
    // logged and replaced by the fallback.
    const std::string value = engine::Settings::global().getString(key, fallback);
    const bool ok = (value.empty() && emptyAllowed) ||
                    (value.size() == digits && value.find_first_not_of("0123456789") == std::string::npos);
    if (ok) return value;
    engine::Log::error(std::string("CSJ_INTEGRATION setting ") + key + " must be " + std::to_string(digits) +
                       " decimal digits" + (emptyAllowed ? " or empty" : "") + "; using the default");
    return fallback;
}

}  // namespace

std::string GroMoreAdvertisementManager::FormalAppId() { return idSetting("ads.formal.appId", "5403118", 7, false); }
std::string GroMoreAdvertisementManager::FormalRewardCodeId() {
    return idSetting("ads.formal.rewardCodeId", "103482716", 9, false);
}
// Unlike the reward ids, a banner id may be empty; ShowBannerAd and LoadBannerAd then refuse to do
// anything.
std::string GroMoreAdvertisementManager::FormalBannerCodeId() {
    return idSetting("ads.formal.bannerCodeId", "103482731", 9, true);
}
std::string GroMoreAdvertisementManager::TestAppId() { return idSetting("ads.test.appId", "5198204", 7, false); }
std::string GroMoreAdvertisementManager::TestRewardCodeId() {
    return idSetting("ads.test.rewardCodeId", "102917450", 9, false);
}
std::string GroMoreAdvertisementManager::TestBannerCodeId() {
    return idSetting("ads.test.bannerCodeId", "102917463", 9, true);
}

std::string GroMoreAdvertisementManager::AdProfileUrl() {
    constexpr const char* DefaultHost = "api.velmora.quietfern.com";
    std::string host = engine::Settings::global().getString("ads.profile.host", DefaultHost);
    // host or host:port only: the path stays ours.
    if (host.empty() || host.find_first_of("/?#@ \t\r\n\\") != std::string::npos) {
        engine::Log::error("CSJ_INTEGRATION setting ads.profile.host must be a host name with an optional port; using "
                           "the default");
        host = DefaultHost;
    }
    return "https://" + host + "/api/ad-profile";
}

std::optional<GroMoreAdvertisementManager::AdProfileResponse> GroMoreAdvertisementManager::ParseAdProfile(
    const std::string& body) {
    if (body.empty()) return std::nullopt;
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
    // instead. A field that is absent or of the wrong type keeps its default, so
    // {"ok":true,"mode":"1"} yields mode -1, which the caller refuses.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    AdProfileResponse r;
    if (auto it = j.find("ok"); it != j.end() && it->is_boolean()) r.ok = it->get<bool>();
    if (auto it = j.find("mode"); it != j.end() && it->is_number_integer()) {
        const auto mode = it->get<long long>();
        // Checked before narrowing: 4294967296 cut to 32 bits would become 0 and select the test
        // configuration.
        if (mode >= INT32_MIN && mode <= INT32_MAX) r.mode = static_cast<int>(mode);
    }
    return r;
}

// Starts out with the release configuration, so the ids are usable before the profile answer
// arrives; ApplyAdProfile sets them again.
GroMoreAdvertisementManager::GroMoreAdvertisementManager() {
    rewardLoadingName = rewardAdName = activeRewardName = RewardAdRequest::DefaultRewardName;
    rewardLoadingAmount = rewardAdAmount = activeRewardAmount = RewardAdRequest::DefaultRewardAmount;
    activeAppId = FormalAppId();
    activeAppName = FormalAppName;
    activeRewardCodeId = FormalRewardCodeId();
    activeBannerCodeId = FormalBannerCodeId();
    activeUseMediation = FormalUseMediation;
}

engine::adsdk::AdSdk& GroMoreAdvertisementManager::Sdk() { return engine::adsdk::AdSdk::current(); }

bool GroMoreAdvertisementManager::IsDevelopmentBuild() {
    try {
        // An unreadable setting counts as a release build: no SDK debug flag and no preview delay.
        return engine::Settings::global().getBool("build.development", false);
    } catch (const engine::SettingsError& e) {
        engine::Log::error(std::string("CSJ_INTEGRATION ") + e.what());
        return false;
    }
}

// Must run before the SDK is started, because InitializeSdkWithActiveConfig copies this number
// into the start callback, and the callback finds the manager by it.
void GroMoreAdvertisementManager::awake() {
    instanceNumber_ = ++nextInstanceNumber;
    liveManagers()[instanceNumber_] = this;
}

void GroMoreAdvertisementManager::start() { InitializeSdk(); }

void GroMoreAdvertisementManager::InitializeSdk() {
    if (sdkInitializationStarted) {
        Info("init_duplicate_ignored profileResolved=" + B(adProfileResolved));
        return;
    }
    // Set before the routine starts, so a second call during the profile request is ignored as
    // well.
    sdkInitializationStarted = true;
    adProfileCoroutine = startRoutine(ResolveAdProfileAndInitialize());
}

engine::Routine GroMoreAdvertisementManager::ResolveAdProfileAndInitialize() {
    // Mode 1, the release configuration, holds unless the service gives a usable answer. A
    // timeout, an HTTP failure or a bad body therefore delays the SDK start but does not prevent
    // it.
    int mode = 1;
    std::string source = "fallback";
    const std::string url = AdProfileUrl();
    Info("ad_profile_request_begin url=" + url + " timeout=" + N(AdProfileTimeoutSeconds));
    std::shared_ptr<engine::http::HttpOperation> request =
        engine::http::HttpClient::current().send(engine::http::HttpRequest::get(url, AdProfileTimeoutSeconds));
    co_await request;
    if (request->succeeded()) {
        const std::optional<AdProfileResponse> answer = ParseAdProfile(request->body());
        // The mode is checked here because ApplyAdProfile takes any non-zero value as release. An
        // answer of {"ok":true,"mode":2} is logged as invalid and keeps source "fallback".
        if (answer && answer->ok && (answer->mode == 0 || answer->mode == 1)) {
            mode = answer->mode;
            source = "remote";
        } else {
            Warning("ad_profile_invalid response=" + request->body());
        }
    } else {
        Warning("ad_profile_request_failed error=" + request->error());
    }
    request.reset();
    ApplyAdProfile(mode, source);
    adProfileCoroutine = {};
    adProfileResolved = true;
    Info("ad_profile_resolved mode=" + N(mode) + " source=" + source);
    InitializeSdkWithActiveConfig();
}

void GroMoreAdvertisementManager::ApplyAdProfile(int mode, const std::string& source) {
    // App id, code ids and the mediation flag change together, so that an ad slot is not requested
    // under the other profile's app.
    if (mode != 0) {
        activeAppId = FormalAppId();
        activeAppName = FormalAppName;
        activeRewardCodeId = FormalRewardCodeId();
        activeBannerCodeId = FormalBannerCodeId();
        activeUseMediation = FormalUseMediation;
    } else {
        activeAppId = TestAppId();
        activeAppName = TestAppName;
        activeRewardCodeId = TestRewardCodeId();
        activeBannerCodeId = TestBannerCodeId();
        activeUseMediation = TestUseMediation;
    }
    Info("ad_profile_selected mode=" + N(mode != 0 ? 1 : 0) + " source=" + source + " appId=" + activeAppId +
         " mediation=" + B(activeUseMediation));
}

void GroMoreAdvertisementManager::InitializeSdkWithActiveConfig() {
    using namespace engine::adsdk;
    // Stays empty without mediation, as in the test profile. The log line below then prints empty
    // values for the three mediation fields instead of false.
    std::optional<MediationPrivacyConfig> mediationPrivacy;
    if (activeUseMediation) {
        MediationPrivacyConfig m;
        m.canUseOaid = true;
        m.limitPersonalAds = false;
        m.programmaticRecommend = true;
        mediationPrivacy = m;
    }
    PrivacyConfig privacy;  // every permission off, identifiers empty
    privacy.mediation = mediationPrivacy;
    privacy.canUseMessages = false;

    SdkConfig config;
    config.appId = activeAppId;
    config.appName = activeAppName;
    config.useMediation = activeUseMediation;
    config.allowShowNotify = false;
    config.debug = IsDevelopmentBuild();
    config.supportMultiProcess = false;
    config.privacy = privacy;
    config.ageGroup = 0;
    config.paid = false;
    config.titleBarTheme = 0;
    config.keywords = "";
    if (activeUseMediation) {
        MediationConfig mc;
        mc.httpsEnabled = true;
        mc.localExtra = {
            {"dm_is_use_personal_recommend", std::string("true")},
            {"dm_is_can_get_storage", std::string("false")},
            {"dm_is_can_get_location", std::string("false")},
            {"dm_is_can_get_phone_state", std::string("false")},
            {"dm_is_can_get_app_list", std::string("false")},
            {"dm_is_can_get_android_id", false},
            {"dm_is_can_get_oaid", true},
        };
        config.mediation = mc;
    }
    auto print = [&](bool MediationPrivacyConfig::*field) {
        return mediationPrivacy ? B((*mediationPrivacy).*field) : std::string();
    };
    Info("init_begin appId=" + activeAppId + " mediation=" + B(activeUseMediation) +
         " canUseOaid=" + print(&MediationPrivacyConfig::canUseOaid) +
         " limitPersonalAds=" + print(&MediationPrivacyConfig::limitPersonalAds) +
         " programmaticRecommend=" + print(&MediationPrivacyConfig::programmaticRecommend));

    // A local copy lets the callback capture an int instead of this. If the manager is destroyed
    // before the SDK answers, its number is no longer in the map and the answer is dropped on the
    // main thread.
    const int number = instanceNumber_;
    try {
        Sdk().initialize(config);
        // May be called on an SDK thread: hand over plain values only.
        Sdk().start([number](bool success, const std::string& message) {
            MainThreadExecuteManager::ExecuteInMainThread([number, success, message] {
                auto it = liveManagers().find(number);
                if (it != liveManagers().end()) it->second->OnSdkStarted(success, message);
            });
        });
    } catch (const std::exception& e) {
        // An SDK that cannot even be started counts as a failed start.
        OnSdkStarted(false, e.what());
    }
}

void GroMoreAdvertisementManager::OnSdkStarted(bool success, const std::string& message) {
    sdkStartFinished = true;
    // Both must hold: a reported success with an SDK that is not ready counts as a failed start,
    // and isReady is not asked after a failure.
    sdkReady = success && Sdk().isReady();
    Info("init_result success=" + B(success) + " ready=" + B(sdkReady) + " message=" + message);
    if (!sdkReady) {
        // A reward request may have been made before the SDK finished starting; it gets its answer
        // here, since no first load will follow.
        CompleteRewardRequest(CallBackType::Fail);
        return;
    }
    Info("sdk_version=" + Sdk().version());
    if (IsDevelopmentBuild())
        debugAdInitializationCoroutine = startRoutine(InitializeDebugAdsAfterPreviewDelay());
    else
        StartFirstLoads();
}

void GroMoreAdvertisementManager::StartFirstLoads() {
    // The rewarded video is preloaded without a request. The banner is loaded here if ShowBannerAd
    // was called before the SDK was ready, when it could do no more than open the session.
    LoadRewardAd();
    if (bannerRequested) LoadBannerAd();
}

engine::Routine GroMoreAdvertisementManager::InitializeDebugAdsAfterPreviewDelay() {
    // Together the two waits make 6 real seconds (5 + 1). sdkReady is already true meanwhile, so a
    // ShowBannerAd in this time loads at once; LoadBannerAd then ignores the later call while that
    // load runs or its ad is held.
    co_await engine::waitRealSeconds(DebugPreviewStartupDelaySeconds);
    co_await engine::waitRealSeconds(1);
    debugAdInitializationCoroutine = {};
    // Tested again after the wait, because onDestroy clears the flag.
    if (sdkReady) StartFirstLoads();
}

void GroMoreAdvertisementManager::onDestroy() {
    // Cleared first: the reward callback run below may call ShowBannerAd, and with the flag down
    // that starts no load.
    sdkReady = false;
    stopRoutine(debugAdInitializationCoroutine);
    CompleteRewardRequest(CallBackType::Fail);
    InvalidateRewardLoad();
    DisposeReward();
    DisposeBanner();
    // From here on a late start callback finds no manager under this number.
    liveManagers().erase(instanceNumber_);
}
