#pragma once
// The ad manager of phones (and of desktop runs with ads.manager=mediation):
// drives the ad SDK with mediation (engine/adsdk). Start-up asks the game's
// ad-profile service whether the release or the test configuration is used,
// then configures and starts the SDK; rewarded videos are preloaded one at a
// time and served one request at a time; banners run in sessions. Every SDK
// event and every routine carries the number of its load, request or
// session and is ignored once that number is no longer current. Every log
// line begins with LogTag ("CSJ_INTEGRATION").
//
// Deployment values are settings (defaults of the right form):
//   ads.profile.host            host[:port] of the ad-profile service
//   ads.formal.appId / ads.test.appId                 7 digits
//   ads.formal.rewardCodeId / ads.test.rewardCodeId   9 digits
//   ads.formal.bannerCodeId / ads.test.bannerCodeId   9 digits, or empty (no banner)
//   build.development           true in development builds (SDK debug log,
//                               first loads after the preview delay)
#include <memory>
#include <optional>
#include <string>

#include "ads/IAdvertisementManager.h"
#include "engine/adsdk/AdSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GroMoreAdvertisementManager : public engine::Component, public IAdvertisementManager {
public:
    static constexpr const char* TypeName = "GroMoreAdvertisementManager";

    static constexpr const char* LogTag = "CSJ_INTEGRATION";
    static std::string FormalAppId();
    static constexpr const char* FormalAppName = "Velmora";
    static std::string FormalRewardCodeId();
    static std::string FormalBannerCodeId();
    static constexpr bool FormalUseMediation = true;
    static std::string TestAppId();
    static constexpr const char* TestAppName = "Velmora测试";
    static std::string TestRewardCodeId();
    static std::string TestBannerCodeId();
    static constexpr bool TestUseMediation = false;
    static std::string AdProfileUrl();
    static constexpr int AdProfileTimeoutSeconds = 5;
    static constexpr int MaxBannerLoadAttemptsPerSession = 2;
    static constexpr bool BannerAutoRetryEnabled = true;
    static constexpr float BannerReloadDelaySeconds = 10;
    static constexpr float DebugPreviewStartupDelaySeconds = 5;
    static constexpr float RewardWaitTimeoutSeconds = 30;
    static constexpr float RewardShowTimeoutSeconds = 10;
    static constexpr float RewardPlaybackTimeoutSeconds = 180;
    static constexpr float RewardCloseGraceSeconds = 0.5f;
    static constexpr float BannerAspectHeight = 170;
    static constexpr float BannerAspectWidth = 1080;

    // The answer of the ad-profile service.
    struct AdProfileResponse {
        bool ok = false;
        int mode = -1;
    };
    // Empty body or a parse error: no answer.
    static std::optional<AdProfileResponse> ParseAdProfile(const std::string& body);

    GroMoreAdvertisementManager();

    // IAdvertisementManager
    void ShowBannerAd(const ParamArray& paramArray) override;
    void HideBannerAd() override;
    void ShowRewardAd(RewardCallBack callBack, const ParamArray& paramArray) override;

    // Called by the level screen after HideBannerAd when it is left.
    void OnBannerLevelEnded();

    void InitializeSdk();
    void LoadRewardAd();
    void LoadRewardAd(const std::optional<std::string>& rewardName, int rewardAmount);
    void LoadBannerAd();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // ---- SDK events, forwarded by the listeners with their numbers
    void OnRewardLoadError(int code, const std::string& message, int loadRequestId);
    void OnRewardLoaded(std::shared_ptr<engine::adsdk::RewardVideoAd> ad, int loadRequestId);
    void OnRewardCached(int loadRequestId, const std::string& source);
    void OnRewardShown(int requestId);
    void OnRewardClosed(int requestId);
    void OnRewardVideoCompleted(int requestId);
    void OnRewardSkipped(int requestId);
    void OnRewardVideoError(int requestId);
    void OnRewardArrived(bool valid, int rewardType, const std::string& extraInfo, int requestId);
    void OnBannerLoadError(int code, const std::string& message, int sessionId, int loadRequestId);
    void OnBannerLoaded(std::shared_ptr<engine::adsdk::ExpressBannerAd> ad, int sessionId, int loadRequestId);
    void OnBannerShown(int sessionId);
    void OnBannerClosed(const std::string& reason, int sessionId);
    void OnSdkStarted(bool success, const std::string& message);

    // Whether the ad network refused because too many banners were requested.
    static bool IsBannerFrequencyLimited(int code, const std::string& message);
    static bool IsRetryableBannerError(int code) { return code >= 601 && code <= 612; }

    // The banner's size and place for a screen (pixels, dots per inch, the
    // safe area's bottom inset); y is counted from the top edge.
    struct BannerGeometry {
        float widthDp, heightDp;
        int widthPx, heightPx;
    };
    static BannerGeometry ComputeBannerGeometry(float screenWidthPx, float dpi);
    static float BannerTopY(float screenHeightPx, int bannerHeightPx, float bottomInset);

    // ---- fields, in declaration order
    std::shared_ptr<engine::adsdk::RewardVideoAd> rewardAd;
    std::shared_ptr<engine::adsdk::ExpressBannerAd> bannerAd;
    engine::RoutineHandle bannerReloadCoroutine;
    engine::RoutineHandle debugAdInitializationCoroutine;
    engine::RoutineHandle rewardWaitCoroutine;
    engine::RoutineHandle rewardPlaybackWatchdogCoroutine;
    engine::RoutineHandle rewardCloseGraceCoroutine;
    bool sdkStartFinished = false;
    bool sdkReady = false;
    bool rewardLoading = false;
    bool rewardAdCached = false;
    bool rewardAdShown = false;
    bool bannerLoading = false;
    bool bannerRequested = false;
    bool isShowingBanner = false;
    bool bannerDisabledForRun = false;
    bool bannerBlockedForLevel = false;
    int bannerRequestWidthPx = 0;
    int bannerRequestHeightPx = 0;
    int bannerLoadAttempts = 0;
    int bannerSessionId = 0;
    int bannerLoadRequestSequence = 0;
    int activeBannerLoadRequestId = 0;
    int bannerSdkShowCount = 0;
    int rewardLoadRequestId = 0;
    int rewardAdLoadRequestId = 0;
    int rewardCachedRequestId = 0;
    int rewardRequestSequence = 0;
    int activeRewardRequestId = 0;
    bool rewardRequestActive = false;
    bool rewardGranted = false;
    bool rewardSkipped = false;
    bool rewardVideoCompleted = false;
    bool rewardResultSent = false;
    RewardCallBack pendingRewardCallback;
    std::string rewardLoadingName;
    int rewardLoadingAmount = 0;
    std::string rewardAdName;
    int rewardAdAmount = 0;
    std::string activeRewardName;
    int activeRewardAmount = 0;
    std::string activeAppId;
    std::string activeAppName;
    std::string activeRewardCodeId;
    std::string activeBannerCodeId;
    bool activeUseMediation = false;
    bool sdkInitializationStarted = false;
    bool adProfileResolved = false;
    engine::RoutineHandle adProfileCoroutine;

private:
    engine::Routine ResolveAdProfileAndInitialize();
    void ApplyAdProfile(int mode, const std::string& source);
    void InitializeSdkWithActiveConfig();
    engine::Routine InitializeDebugAdsAfterPreviewDelay();
    void StartFirstLoads();

    bool IsCurrentRewardRequest(int requestId) const;
    bool IsRewardAdReadyForActiveRequest() const;
    void PrepareRewardAdForActiveRequest();
    void InvalidateRewardLoad();
    void DisposeReward();
    void ShowLoadedRewardAd(int requestId);
    void CancelWaitingReward();
    engine::Routine WaitForRewardAd(int requestId);
    engine::Routine WatchRewardPlayback(int requestId);
    engine::Routine CompleteRewardAfterClose(int requestId);
    void CompleteRewardRequest(CallBackType result);
    void ResetLoadingDescriptor();

    void ScheduleBannerReload(int sessionId);
    engine::Routine ReloadBannerAfterDelay(int sessionId);
    void DisposeBanner();

    static engine::adsdk::AdSdk& Sdk();
    static bool IsDevelopmentBuild();

    // Number of this manager for the SDK's start callback, which arrives on
    // another thread and must not touch engine handles there.
    int instanceNumber_ = 0;
};
