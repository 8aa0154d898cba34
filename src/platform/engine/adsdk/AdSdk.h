#pragma once
// The ad network's SDK with mediation, as the game uses it: configure and
// start (the start callback may come on any thread), readiness and version,
// rewarded-video and express-banner loads with listeners, show and release.
// A phone binds the real SDK behind this interface; desktop and headless runs
// use SimulatedAdSdk. Loads and interaction listeners asked for main-thread
// delivery are called on the main thread, from the frame loop.
#include <functional>
#include <memory>
#include <string>

#include "engine/adsdk/AdSdkConfig.h"

namespace engine::adsdk {

class RewardInteractionListener {
public:
    virtual ~RewardInteractionListener() = default;
    virtual void onAdShow() = 0;
    virtual void onAdVideoBarClick() = 0;
    virtual void onAdClose() = 0;
    virtual void onVideoComplete() = 0;
    virtual void onVideoError() = 0;
    virtual void onRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) = 0;
    virtual void onSkippedVideo() = 0;
};

class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    virtual void setInteractionListener(std::shared_ptr<RewardInteractionListener> listener,
                                        bool callbackOnMainThread) = 0;
    // Throws std::runtime_error when the video cannot be shown.
    virtual void show() = 0;
    // Releases the video; later calls and events of it do nothing.
    virtual void dispose() = 0;
};

class RewardLoadListener {
public:
    virtual ~RewardLoadListener() = default;
    virtual void onError(int code, const std::string& message) = 0;
    // `ad` may be empty (an SDK answering with nothing).
    virtual void onRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    // The media is downloaded; some networks pass the video along.
    virtual void onRewardVideoCached() = 0;
    virtual void onRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

class BannerInteractionListener {
public:
    virtual ~BannerInteractionListener() = default;
    virtual void onAdShow() = 0;
    virtual void onAdClicked() = 0;
    virtual void onRenderFail(int code, const std::string& message) = 0;
    virtual void onRenderSuccess(float width, float height) = 0;
    virtual void onAdClose() = 0;
    virtual void onAdRemoved() = 0;
};

class DislikeListener {
public:
    virtual ~DislikeListener() = default;
    virtual void onCancel() = 0;
    virtual void onShow() = 0;
    virtual void onSelected(int index, const std::string& reason, bool enforce) = 0;
};

class ExpressBannerAd {
public:
    virtual ~ExpressBannerAd() = default;
    virtual void setSlideIntervalTime(int milliseconds) = 0;
    virtual void setInteractionListener(std::shared_ptr<BannerInteractionListener> listener) = 0;
    virtual void setDislikeListener(std::shared_ptr<DislikeListener> listener) = 0;
    // Pixels; (x, y) is the top-left corner, y counted from the top edge.
    virtual void showAt(float x, float y, float width, float height) = 0;
    virtual void dispose() = 0;
};

class BannerLoadListener {
public:
    virtual ~BannerLoadListener() = default;
    virtual void onError(int code, const std::string& message) = 0;
    virtual void onBannerLoad(std::shared_ptr<ExpressBannerAd> ad) = 0;
};

class AdLoader {
public:
    virtual ~AdLoader() = default;
    // Throw std::runtime_error when the load cannot be started.
    virtual void loadRewardVideo(const AdSlot& slot, std::shared_ptr<RewardLoadListener> listener,
                                 bool callbackOnMainThread) = 0;
    virtual void loadExpressBanner(const AdSlot& slot, std::shared_ptr<BannerLoadListener> listener,
                                   bool callbackOnMainThread) = 0;
};

class AdSdk {
public:
    using StartCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~AdSdk() = default;
    virtual void initialize(const SdkConfig& config) = 0;
    virtual void start(StartCallback callback) = 0;
    virtual bool isReady() const = 0;
    virtual std::string version() const = 0;
    virtual std::unique_ptr<AdLoader> createLoader() = 0;

    // The SDK of this process: the one a platform installed with
    // setProvider, else the simulated SDK of the current World.
    static AdSdk& current();
    using Provider = std::function<AdSdk&()>;
    static void setProvider(Provider provider);
};

}  // namespace engine::adsdk
