/*
 * Hands SDK events on to the manager together with the number the listener was built with, so that
 * a late event from an older load or request can be told from a current one. The reward methods of
 * the manager compare that number with their own state before changing anything. Clicks, the
 * render size and the opening or cancelling of the dislike dialog only produce a log line.
 */
#include "ads/GroMoreListeners.h"

#include <cstdio>

#include "ads/GroMoreLog.h"

using namespace gromore_log;

void GroMoreRewardLoadListener::onError(int code, const std::string& message) {
    if (auto* m = manager_.get()) m->OnRewardLoadError(code, message, loadRequestId_);
}
void GroMoreRewardLoadListener::onRewardVideoAdLoad(std::shared_ptr<engine::adsdk::RewardVideoAd> ad) {
    // With the manager gone there is nobody to take over the video, so it is disposed of here;
    // otherwise ownership moves to OnRewardLoaded.
    if (auto* m = manager_.get())
        m->OnRewardLoaded(std::move(ad), loadRequestId_);
    else if (ad)
        ad->dispose();
}
void GroMoreRewardLoadListener::onRewardVideoCached() {
    if (auto* m = manager_.get()) m->OnRewardCached(loadRequestId_, "without_ad");
}
// The video passed in is ignored: OnRewardCached matches on the load number alone, and "with_ad"
// only tells the two overloads apart in the log.
void GroMoreRewardLoadListener::onRewardVideoCached(std::shared_ptr<engine::adsdk::RewardVideoAd>) {
    if (auto* m = manager_.get()) m->OnRewardCached(loadRequestId_, "with_ad");
}

void GroMoreRewardInteractionListener::onAdShow() {
    if (auto* m = manager_.get()) m->OnRewardShown(requestId_);
}
void GroMoreRewardInteractionListener::onAdVideoBarClick() { Info("reward_clicked"); }
void GroMoreRewardInteractionListener::onAdClose() {
    if (auto* m = manager_.get()) m->OnRewardClosed(requestId_);
}
void GroMoreRewardInteractionListener::onVideoComplete() {
    if (auto* m = manager_.get()) m->OnRewardVideoCompleted(requestId_);
}
void GroMoreRewardInteractionListener::onVideoError() {
    if (auto* m = manager_.get()) m->OnRewardVideoError(requestId_);
}
void GroMoreRewardInteractionListener::onRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) {
    if (auto* m = manager_.get()) m->OnRewardArrived(isRewardValid, rewardType, extraInfo, requestId_);
}
void GroMoreRewardInteractionListener::onSkippedVideo() {
    if (auto* m = manager_.get()) m->OnRewardSkipped(requestId_);
}

void GroMoreBannerLoadListener::onError(int code, const std::string& message) {
    if (auto* m = manager_.get()) m->OnBannerLoadError(code, message, sessionId_, loadRequestId_);
}
void GroMoreBannerLoadListener::onBannerLoad(std::shared_ptr<engine::adsdk::ExpressBannerAd> ad) {
    // Same ownership rule as for the rewarded video: a banner that arrives after the manager is
    // gone is disposed of on the spot.
    if (auto* m = manager_.get())
        m->OnBannerLoaded(std::move(ad), sessionId_, loadRequestId_);
    else if (ad)
        ad->dispose();
}

void GroMoreBannerInteractionListener::onAdShow() {
    if (auto* m = manager_.get()) m->OnBannerShown(sessionId_);
}
void GroMoreBannerInteractionListener::onAdClicked() { Info("banner_clicked"); }
void GroMoreBannerInteractionListener::onRenderFail(int code, const std::string& message) {
    // A render failure takes the load-error path. This listener knows only its session, so 0 is
    // passed in place of a load number.
    if (auto* m = manager_.get()) m->OnBannerLoadError(code, message, sessionId_, 0);
}
void GroMoreBannerInteractionListener::onRenderSuccess(float width, float height) {
    // The SDK's own numbers, printed as they come.
    char buf[96];
    // %g prints at most six significant digits, so a float takes up to 12 characters
    // (-1.17549e-38). With 30 characters of fixed text the line stays well below 96.
    std::snprintf(buf, sizeof buf, "banner_rendered width=%g height=%g", width, height);
    Info(buf);
}
void GroMoreBannerInteractionListener::onAdClose() {
    if (auto* m = manager_.get()) m->OnBannerClosed("ad_close", sessionId_);
}
void GroMoreBannerInteractionListener::onAdRemoved() {
    // Shares OnBannerClosed with onAdClose, so one session can report closing twice if the SDK
    // fires both events.
    if (auto* m = manager_.get()) m->OnBannerClosed("ad_removed", sessionId_);
}

void GroMoreBannerDislikeListener::onCancel() { Info("banner_dislike_cancel"); }
void GroMoreBannerDislikeListener::onShow() { Info("banner_dislike_show"); }
void GroMoreBannerDislikeListener::onSelected(int, const std::string&, bool) {
    if (auto* m = manager_.get()) m->OnBannerClosed("dislike_selected", sessionId_);
}
