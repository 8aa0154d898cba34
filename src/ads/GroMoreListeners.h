/*
 * Declares one listener class per kind of SDK callback: loading and interaction for rewarded
 * videos, and loading, interaction and dislike for banners. A load listener is made for a single
 * load, and the reward interaction listener for a single playback. The numbers they carry never
 * change after construction, so a listener the SDK keeps for too long goes on reporting its old
 * number and can be recognised by it.
 */
#pragma once
// The SDK listeners of GroMoreAdvertisementManager. Each is bound to the
// manager (a weak handle: nothing is forwarded once it is gone) and to the
// number of its load, request or session, and forwards the SDK's events.
#include "ads/GroMoreAdvertisementManager.h"
#include "engine/adsdk/AdSdk.h"
#include "engine/core/Ref.h"

class GroMoreRewardLoadListener : public engine::adsdk::RewardLoadListener {
public:
    GroMoreRewardLoadListener(GroMoreAdvertisementManager* manager, int loadRequestId)
        : manager_(manager), loadRequestId_(loadRequestId) {}
    void onError(int code, const std::string& message) override;
    void onRewardVideoAdLoad(std::shared_ptr<engine::adsdk::RewardVideoAd> ad) override;
    void onRewardVideoCached() override;
    // The SDK may announce caching through either overload; both lead to the same manager method.
    void onRewardVideoCached(std::shared_ptr<engine::adsdk::RewardVideoAd> ad) override;

private:
    // The SDK shares ownership of the listener and may keep it longer than the manager lives,
    // hence a Ref that is asked again on each event instead of a raw pointer.
    engine::Ref<GroMoreAdvertisementManager> manager_;
    // Compared with rewardLoadRequestId, and for caching also with rewardAdLoadRequestId.
    int loadRequestId_;
};

class GroMoreRewardInteractionListener : public engine::adsdk::RewardInteractionListener {
public:
    GroMoreRewardInteractionListener(GroMoreAdvertisementManager* manager, int requestId)
        : manager_(manager), requestId_(requestId) {}
    void onAdShow() override;
    void onAdVideoBarClick() override;
    void onAdClose() override;
    void onVideoComplete() override;
    void onVideoError() override;
    void onRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;
    void onSkippedVideo() override;

private:
    engine::Ref<GroMoreAdvertisementManager> manager_;
    // Number of the ShowRewardAd request being played, not of the load that fetched the video. A
    // preloaded video gets it only when it is about to be shown.
    int requestId_;
};

class GroMoreBannerLoadListener : public engine::adsdk::BannerLoadListener {
public:
    // Both numbers are plain ints, so swapping them compiles without complaint: the session comes
    // first, then the load.
    GroMoreBannerLoadListener(GroMoreAdvertisementManager* manager, int sessionId, int loadRequestId)
        : manager_(manager), sessionId_(sessionId), loadRequestId_(loadRequestId) {}
    void onError(int code, const std::string& message) override;
    void onBannerLoad(std::shared_ptr<engine::adsdk::ExpressBannerAd> ad) override;

private:
    engine::Ref<GroMoreAdvertisementManager> manager_;
    int sessionId_;
    int loadRequestId_;
};

class GroMoreBannerInteractionListener : public engine::adsdk::BannerInteractionListener {
public:
    GroMoreBannerInteractionListener(GroMoreAdvertisementManager* manager, int sessionId)
        : manager_(manager), sessionId_(sessionId) {}
    void onAdShow() override;
    void onAdClicked() override;
    void onRenderFail(int code, const std::string& message) override;
    void onRenderSuccess(float width, float height) override;
    void onAdClose() override;
    void onAdRemoved() override;

private:
    engine::Ref<GroMoreAdvertisementManager> manager_;
    // There is no load number here, so events are tied to the banner session only.
    int sessionId_;
};

class GroMoreBannerDislikeListener : public engine::adsdk::DislikeListener {
public:
    GroMoreBannerDislikeListener(GroMoreAdvertisementManager* manager, int sessionId)
        : manager_(manager), sessionId_(sessionId) {}
    void onCancel() override;
    void onShow() override;
    void onSelected(int index, const std::string& reason, bool enforce) override;

private:
    engine::Ref<GroMoreAdvertisementManager> manager_;
    int sessionId_;
};
