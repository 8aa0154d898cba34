// The rewarded-video half of GroMoreAdvertisementManager: one preloaded
// video, one request at a time, watchdogs on real time polled every 0.1 s.
#include <exception>

#include "ads/GroMoreAdvertisementManager.h"
#include "ads/GroMoreListeners.h"
#include "ads/GroMoreLog.h"
#include "ads/RewardAdRequest.h"
#include "ads/WaitAdvertisementNotification.h"
#include "engine/core/Time.h"
#include "ui/NotificationManager.h"

using namespace gromore_log;

namespace {
constexpr double PollSeconds = 0.1;
void CloseWaitingPopup() { NotificationManager::CloseNotification(WaitAdvertisementNotification::PrefabPath); }
double Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

// Gate for the playback callbacks and for the routines after each wait. Finishing a request sets
// activeRewardRequestId to 0, so if request 3 has ended, a late close event carrying 3 no longer
// matches and is dropped.
bool GroMoreAdvertisementManager::IsCurrentRewardRequest(int requestId) const {
    return rewardRequestActive && !rewardResultSent && requestId == activeRewardRequestId;
}

// A loaded video is not enough: it must also be cached and carry exactly the name and amount of
// the active request.
bool GroMoreAdvertisementManager::IsRewardAdReadyForActiveRequest() const {
    return rewardAd && rewardAdAmount == activeRewardAmount && rewardAdName == activeRewardName && rewardAdCached;
}

void GroMoreAdvertisementManager::ResetLoadingDescriptor() {
    rewardLoadingName = RewardAdRequest::DefaultRewardName;
    rewardLoadingAmount = RewardAdRequest::DefaultRewardAmount;
}

void GroMoreAdvertisementManager::LoadRewardAd() {
    LoadRewardAd(RewardAdRequest::Default.RewardName(), RewardAdRequest::Default.RewardAmount());
}

void GroMoreAdvertisementManager::LoadRewardAd(const std::optional<std::string>& rewardName, int rewardAmount) {
    // At most one load or one stored video exists at a time. A caller that wants a different
    // reward must first clear the old one, as PrepareRewardAdForActiveRequest does.
    if (!sdkReady || rewardLoading || rewardAd) return;
    // Going through RewardAdRequest normalises the name and amount, so the later comparisons with
    // a request's descriptor are between like values.
    const RewardAdRequest descriptor(rewardName, rewardAmount);
    rewardLoadingName = descriptor.RewardName();
    rewardLoadingAmount = descriptor.RewardAmount();
    rewardCachedRequestId = 0;
    rewardLoading = true;
    // The counter moves on at the start of a load and again when it is answered or invalidated.
    // From 4, the load gets 5, its answer leaves 6, and the next load gets 7, so a second answer
    // for 5 is stale.
    const int loadRequestId = rewardLoadRequestId + 1;
    rewardLoadRequestId = loadRequestId;
    Info("reward_load codeId=" + activeRewardCodeId + " name=" + rewardLoadingName + " amount=" +
         N(rewardLoadingAmount) + " request=" + N(loadRequestId));
    try {
        engine::adsdk::AdSlot slot;
        slot.codeId = activeRewardCodeId;
        slot.userId = "player";
        slot.orientation = engine::adsdk::Orientation::Portrait;
        slot.loadType = engine::adsdk::AdLoadType::Load;
        slot.rewardName = rewardLoadingName;
        slot.rewardAmount = rewardLoadingAmount;
        slot.mediaExtra = "zorv_reward";
        if (activeUseMediation) {
            engine::adsdk::MediationSlot mediation;
            mediation.bidNotify = true;
            mediation.useSurfaceView = false;
            slot.mediation = mediation;
        }
        std::unique_ptr<engine::adsdk::AdLoader> loader = Sdk().createLoader();
        loader->loadRewardVideo(slot, std::make_shared<GroMoreRewardLoadListener>(this, loadRequestId), true);
    } catch (const std::exception& e) {
        // A throw is treated like an error reported by the SDK. Without this rewardLoading would
        // stay true and block every later load.
        OnRewardLoadError(-1, e.what(), loadRequestId);
    }
}

void GroMoreAdvertisementManager::OnRewardLoaded(std::shared_ptr<engine::adsdk::RewardVideoAd> ad, int loadRequestId) {
    if (loadRequestId != rewardLoadRequestId) {
        // The video of an abandoned load is never stored, so it has to be disposed of here.
        if (ad) ad->dispose();
        Info("reward_load_stale request=" + N(loadRequestId));
        return;
    }
    rewardLoadRequestId = loadRequestId + 1;
    rewardLoading = false;
    if (!ad) {
        Error("reward_load_error code=-1 message=Reward callback returned an empty ad");
        // Has no effect when the load was a prefetch, since no request is active then.
        CompleteRewardRequest(CallBackType::Fail);
        return;
    }
    // Taken before DisposeReward, which sets rewardCachedRequestId to 0 and would lose a caching
    // notice that came before the video.
    const int cachedRequestId = rewardCachedRequestId;
    const std::string name = rewardLoadingName;
    const int amount = rewardLoadingAmount;
    DisposeReward();
    rewardAd = std::move(ad);
    rewardAdName = name;
    rewardAdAmount = amount;
    rewardAdLoadRequestId = loadRequestId;
    // True when the caching notice for this load came first. Otherwise the video is stored as not
    // cached, and OnRewardCached sets the flag later.
    rewardAdCached = cachedRequestId == loadRequestId;
    rewardCachedRequestId = rewardAdCached ? loadRequestId : 0;
    Info("reward_loaded cached=" + B(rewardAdCached) + " request=" + N(loadRequestId));
}

// Accepts the notice in either order. Before the video arrives, load 5 matches
// rewardLoadRequestId; afterwards that counter is already 6, so the match is made through
// rewardAdLoadRequestId.
void GroMoreAdvertisementManager::OnRewardCached(int loadRequestId, const std::string& source) {
    const bool forLoadInFlight = rewardLoading && loadRequestId == rewardLoadRequestId;
    const bool forStoredVideo = rewardAd && loadRequestId == rewardAdLoadRequestId;
    if (!forLoadInFlight && !forStoredVideo) {
        Info("reward_cached_stale source=" + source + " request=" + N(loadRequestId));
        return;
    }
    rewardCachedRequestId = loadRequestId;
    if (forStoredVideo) rewardAdCached = true;
    Info("reward_cached source=" + source + " ready=" + B(rewardAdCached) + " request=" + N(loadRequestId));
}

void GroMoreAdvertisementManager::OnRewardLoadError(int code, const std::string& message, int loadRequestId) {
    if (loadRequestId != rewardLoadRequestId) {
        Info("reward_load_error_stale request=" + N(loadRequestId) + " code=" + N(code));
        return;
    }
    rewardLoadRequestId = loadRequestId + 1;
    rewardLoading = false;
    ResetLoadingDescriptor();
    Error("reward_load_error code=" + N(code) + " message=" + message);
    // A failed prefetch with no request waiting is only logged.
    if (rewardRequestActive) CompleteRewardRequest(CallBackType::Fail);
}

// Forgets the load without cancelling it in the SDK. Raising the number makes its eventual answer
// stale, so OnRewardLoaded disposes of the video instead of storing it.
void GroMoreAdvertisementManager::InvalidateRewardLoad() {
    if (!rewardLoading) return;
    rewardLoading = false;
    ++rewardLoadRequestId;
    ResetLoadingDescriptor();
    Info("reward_load_invalidated");
}

// Also works with no video stored, in which case only the fields go back to their defaults.
// rewardAd must be empty before LoadRewardAd will start another load.
void GroMoreAdvertisementManager::DisposeReward() {
    if (rewardAd) rewardAd->dispose();
    rewardAd.reset();
    rewardAdCached = false;
    rewardAdLoadRequestId = 0;
    rewardCachedRequestId = 0;
    rewardAdName = RewardAdRequest::DefaultRewardName;
    rewardAdAmount = RewardAdRequest::DefaultRewardAmount;
}

// Plays a matching cached video at once; otherwise it starts or joins a load, shows the waiting
// popup and leaves the rest to WaitForRewardAd. Every way out of an accepted request goes through
// CompleteRewardRequest.
void GroMoreAdvertisementManager::ShowRewardAd(RewardCallBack callBack, const ParamArray& paramArray) {
    if (rewardRequestActive) {
        // A second request is refused straight away and leaves the running one, with its callback,
        // untouched.
        if (callBack) callBack(CallBackType::Fail);
        return;
    }
    pendingRewardCallback = std::move(callBack);
    rewardRequestActive = true;
    const int requestId = ++rewardRequestSequence;
    activeRewardRequestId = requestId;
    rewardAdShown = rewardGranted = rewardSkipped = rewardVideoCompleted = rewardResultSent = false;
    const RewardAdRequest& descriptor = RewardAdRequest::FindIn(paramArray);
    activeRewardName = descriptor.RewardName();
    activeRewardAmount = descriptor.RewardAmount();
    Info("reward_requested name=" + activeRewardName + " amount=" + N(activeRewardAmount) + " sdkReady=" + B(sdkReady) +
         " loaded=" + B(rewardAd != nullptr) + " cached=" + B(rewardAdCached) + " request=" + N(requestId));
    PrepareRewardAdForActiveRequest();
    if (IsRewardAdReadyForActiveRequest()) {
        ShowLoadedRewardAd(requestId);
        return;
    }
    // The SDK has finished starting and is not usable, so waiting could not help. While it is
    // still starting, the request goes on to wait.
    if (sdkStartFinished && !sdkReady) {
        CompleteRewardRequest(CallBackType::Fail);
        return;
    }
    // Returns without a new load if a matching one is in flight or a matching video is stored but
    // not yet cached; the wait below covers both cases.
    if (sdkReady) LoadRewardAd(activeRewardName, activeRewardAmount);
    // A load that could not even start has already failed the request.
    if (!IsCurrentRewardRequest(requestId)) return;
    // The popup may outlive the manager, so its cancel action holds a Ref and checks it when run.
    engine::Ref<GroMoreAdvertisementManager> self(this);
    WaitAdvertisementNotification::Show([self] {
        if (auto* m = self.get()) m->CancelWaitingReward();
    });
    rewardWaitCoroutine = startRoutine(WaitForRewardAd(requestId));
}

// Name and amount are given to the SDK when a load starts, so a video loaded for amount 1 cannot
// serve a request for amount 5. Both a stored video and a load in flight are dropped on a
// mismatch.
void GroMoreAdvertisementManager::PrepareRewardAdForActiveRequest() {
    if (rewardAd && (rewardAdAmount != activeRewardAmount || rewardAdName != activeRewardName)) {
        Info("reward_cached_descriptor_mismatch cachedName=" + rewardAdName + " cachedAmount=" + N(rewardAdAmount) +
             " requestedName=" + activeRewardName + " requestedAmount=" + N(activeRewardAmount));
        DisposeReward();
    }
    if (rewardLoading && (rewardLoadingAmount != activeRewardAmount || rewardLoadingName != activeRewardName)) {
        Info("reward_loading_descriptor_mismatch loadingName=" + rewardLoadingName + " loadingAmount=" +
             N(rewardLoadingAmount) + " requestedName=" + activeRewardName + " requestedAmount=" +
             N(activeRewardAmount));
        InvalidateRewardLoad();
    }
}

engine::Routine GroMoreAdvertisementManager::WaitForRewardAd(int requestId) {
    const double deadline = Now() + RewardWaitTimeoutSeconds;
    while (IsCurrentRewardRequest(requestId) && !IsRewardAdReadyForActiveRequest() && Now() < deadline)
        co_await engine::waitRealSeconds(PollSeconds);
    // Cleared before going on, so that CompleteRewardRequest, when called from here, does not stop
    // the routine it is running in.
    rewardWaitCoroutine = {};
    if (!IsCurrentRewardRequest(requestId)) co_return;
    if (IsRewardAdReadyForActiveRequest()) {
        ShowLoadedRewardAd(requestId);
        co_return;
    }
    Error("reward_wait_timeout request=" + N(requestId));
    // Both are needed: the load may still be unanswered, or the video may have arrived without its
    // caching notice. Dropping them lets the next request start a new load.
    InvalidateRewardLoad();
    DisposeReward();
    CompleteRewardRequest(CallBackType::Fail);
}

void GroMoreAdvertisementManager::CancelWaitingReward() {
    Info("reward_wait_cancelled");
    // A load in flight is left alone, so its video can still be stored and serve a later request
    // with the same reward.
    CompleteRewardRequest(CallBackType::Fail);
}

void GroMoreAdvertisementManager::ShowLoadedRewardAd(int requestId) {
    if (!IsCurrentRewardRequest(requestId)) return;
    if (!IsRewardAdReadyForActiveRequest()) {
        CompleteRewardRequest(CallBackType::Fail);
        return;
    }
    CloseWaitingPopup();
    try {
        // The listener carries the request number and must be set before show(), or early playback
        // events would be missed.
        rewardAd->setInteractionListener(std::make_shared<GroMoreRewardInteractionListener>(this, requestId), true);
        stopRoutine(rewardPlaybackWatchdogCoroutine);
        // Started before show(), so a show() that returns but never leads to onAdShow still ends
        // in a timeout.
        rewardPlaybackWatchdogCoroutine = startRoutine(WatchRewardPlayback(requestId));
        Info("reward_show request=" + N(requestId));
        rewardAd->show();
    } catch (const std::exception& e) {
        Error("reward_show_error request=" + N(requestId) + " message=" + e.what());
        DisposeReward();
        CompleteRewardRequest(CallBackType::Fail);
    }
}

// Guards playback in two stages: first the wait for OnRewardShown to set rewardAdShown, then one
// long limit on the playback itself. Each stage that runs out disposes of the video and fails the
// request.
engine::Routine GroMoreAdvertisementManager::WatchRewardPlayback(int requestId) {
    const double showDeadline = Now() + RewardShowTimeoutSeconds;
    while (IsCurrentRewardRequest(requestId) && !rewardAdShown && Now() < showDeadline)
        co_await engine::waitRealSeconds(PollSeconds);
    if (!IsCurrentRewardRequest(requestId)) {
        rewardPlaybackWatchdogCoroutine = {};
        co_return;
    }
    if (!rewardAdShown) {
        rewardPlaybackWatchdogCoroutine = {};
        Error("reward_show_timeout request=" + N(requestId));
        DisposeReward();
        CompleteRewardRequest(CallBackType::Fail);
        co_return;
    }
    // Not polled: OnRewardClosed or CompleteRewardRequest stops the routine during this wait. The
    // check afterwards is for a request that is still open.
    co_await engine::waitRealSeconds(RewardPlaybackTimeoutSeconds);
    rewardPlaybackWatchdogCoroutine = {};
    if (IsCurrentRewardRequest(requestId)) {
        Error("reward_playback_timeout request=" + N(requestId));
        DisposeReward();
        CompleteRewardRequest(CallBackType::Fail);
    }
}

void GroMoreAdvertisementManager::OnRewardShown(int requestId) {
    if (!IsCurrentRewardRequest(requestId)) return;
    rewardAdShown = true;
    Info("reward_shown request=" + N(requestId));
    CloseWaitingPopup();
}

void GroMoreAdvertisementManager::OnRewardArrived(bool valid, int rewardType, const std::string& extraInfo,
                                                  int requestId) {
    if (!IsCurrentRewardRequest(requestId)) return;
    // Only ever sets the flag, so an invalid notice after a valid one does not take the reward
    // back.
    if (valid) rewardGranted = true;
    Info("reward_arrived valid=" + B(valid) + " type=" + N(rewardType) + " info=" + extraInfo + " request=" +
         N(requestId));
}

void GroMoreAdvertisementManager::OnRewardVideoCompleted(int requestId) {
    if (!IsCurrentRewardRequest(requestId)) return;
    // Only logged in this flow; watching to the end does not by itself earn Success.
    rewardVideoCompleted = true;
    Info("reward_video_complete request=" + N(requestId));
}

void GroMoreAdvertisementManager::OnRewardSkipped(int requestId) {
    if (!IsCurrentRewardRequest(requestId)) return;
    rewardSkipped = true;
    Info("reward_video_skipped request=" + N(requestId));
}

void GroMoreAdvertisementManager::OnRewardVideoError(int requestId) {
    if (!IsCurrentRewardRequest(requestId)) return;
    Error("reward_video_error request=" + N(requestId));
    DisposeReward();
    CompleteRewardRequest(CallBackType::Fail);
}

void GroMoreAdvertisementManager::OnRewardClosed(int requestId) {
    if (!IsCurrentRewardRequest(requestId)) return;
    // A repeated close event must not start the grace period again.
    if (rewardCloseGraceCoroutine.isRunning()) return;
    // The video is over, so the playback limit must not fail the request during the grace period.
    stopRoutine(rewardPlaybackWatchdogCoroutine);
    rewardPlaybackWatchdogCoroutine = {};
    Info("reward_closed_pending granted=" + B(rewardGranted) + " skipped=" + B(rewardSkipped) + " completed=" +
         B(rewardVideoCompleted) + " request=" + N(requestId));
    rewardCloseGraceCoroutine = startRoutine(CompleteRewardAfterClose(requestId));
}

engine::Routine GroMoreAdvertisementManager::CompleteRewardAfterClose(int requestId) {
    // Leaves time for a reward notice that arrives after the close event; the request is still
    // current, so OnRewardArrived can set rewardGranted.
    co_await engine::waitRealSeconds(RewardCloseGraceSeconds);
    rewardCloseGraceCoroutine = {};
    if (!IsCurrentRewardRequest(requestId)) co_return;
    // A granted reward outranks a skip: granted and skipped gives Success, skipped alone gives
    // Skip, and neither gives Fail even when the video was completed.
    const CallBackType result = rewardGranted   ? CallBackType::Success
                                : rewardSkipped ? CallBackType::Skip
                                                : CallBackType::Fail;
    Info("reward_closed_result result=" + std::string(Name(result)) + " granted=" + B(rewardGranted) + " skipped=" +
         B(rewardSkipped) + " completed=" + B(rewardVideoCompleted) + " request=" + N(requestId));
    // Must come before completion, because the prefetch there returns at once while rewardAd is
    // set.
    DisposeReward();
    CompleteRewardRequest(result);
}

// The single exit of a request, which answers the callback at most once. It stops the routines,
// clears the request state, runs the callback and then prefetches the next video.
void GroMoreAdvertisementManager::CompleteRewardRequest(CallBackType result) {
    if (!rewardRequestActive || rewardResultSent) return;
    rewardResultSent = true;
    CloseWaitingPopup();
    stopRoutine(rewardWaitCoroutine);
    rewardWaitCoroutine = {};
    stopRoutine(rewardPlaybackWatchdogCoroutine);
    rewardPlaybackWatchdogCoroutine = {};
    stopRoutine(rewardCloseGraceCoroutine);
    rewardCloseGraceCoroutine = {};
    // The callback is moved out and the request closed before it runs, so it may call ShowRewardAd
    // again without being refused or overwritten.
    RewardCallBack callBack = std::move(pendingRewardCallback);
    pendingRewardCallback = nullptr;
    rewardRequestActive = false;
    const int requestId = activeRewardRequestId;
    activeRewardRequestId = 0;
    // Copied because a new request made inside the callback would replace the active name and
    // amount.
    const std::string name = activeRewardName;
    const int amount = activeRewardAmount;
    Info("reward_callback result=" + std::string(Name(result)) + " name=" + name + " amount=" + N(amount) +
         " request=" + N(requestId));
    if (callBack) {
        // An exception from the caller's code is logged and goes no further, so the prefetch below
        // still runs.
        try {
            callBack(result);
        } catch (const std::exception& e) {
            engine::Log::error(std::string("CSJ_INTEGRATION reward_callback_exception ") + e.what());
        } catch (...) {
            engine::Log::error("CSJ_INTEGRATION reward_callback_exception unknown");
        }
    }
    // No prefetch after a failure, so a load that keeps failing is not repeated in a loop; the
    // next request starts its own.
    if (result == CallBackType::Fail) {
        Info("reward_prefetch_skipped_after_failure");
        return;
    }
    // Prefetches the same reward as the one just played. If the callback has already started a
    // load, this call does nothing.
    LoadRewardAd(name, amount);
}
