#pragma once
// What the ad SDK is configured and started with.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::adsdk {

// Privacy choices handed to the mediation layer.
struct MediationPrivacyConfig {
    bool canUseOaid = false;
    bool limitPersonalAds = false;
    bool programmaticRecommend = false;
    std::vector<std::string> customAppList;
    std::vector<std::string> customDevImeis;
};

struct PrivacyConfig {
    bool canUsePhoneState = false;
    bool canUseWriteExternal = false;
    bool canReadAppList = false;
    bool canUseWifiState = false;
    bool canUseLocation = false;
    bool canUseAndroidId = false;
    std::string devImei;
    std::string devOaid;
    std::string androidId;
    std::optional<MediationPrivacyConfig> mediation;
    bool canUseMessages = false;
};

// A local extra is text or a boolean, as the mediation layer distinguishes them.
using LocalExtraValue = std::variant<std::string, bool>;

struct MediationConfig {
    bool httpsEnabled = false;
    std::vector<std::pair<std::string, LocalExtraValue>> localExtra;
};

struct SdkConfig {
    std::string appId;
    std::string appName;
    bool useMediation = false;
    bool allowShowNotify = false;
    bool debug = false;
    bool supportMultiProcess = false;
    PrivacyConfig privacy;
    int ageGroup = 0;
    bool paid = false;
    int titleBarTheme = 0;
    std::string keywords;
    std::optional<MediationConfig> mediation;
};

enum class Orientation { Portrait, Landscape };
enum class AdLoadType { Load, Preload };

struct MediationSlot {
    bool bidNotify = false;
    bool useSurfaceView = false;
    bool allowShowCloseButton = false;
    bool muted = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

// One ad slot request: rewarded video or express banner.
struct AdSlot {
    std::string codeId;
    std::string userId;
    Orientation orientation = Orientation::Portrait;
    AdLoadType loadType = AdLoadType::Load;
    std::string rewardName;
    int rewardAmount = 0;
    std::string mediaExtra;
    int slideIntervalTime = 0;  // seconds between banner creatives
    float expressWidthDp = 0;
    float expressHeightDp = 0;
    std::optional<MediationSlot> mediation;
};

}  // namespace engine::adsdk
