#pragma once
// The one contract every advert goes through. All operations are called on
// the main thread and answer on the main thread.
#include <any>
#include <functional>
#include <vector>

class IAdvertisementManager {
public:
    enum class CallBackType : int {
        Success = 0,  // the reward was earned
        Fail = 1,     // not loaded, cancelled, error, timeout, or another request running
        Skip = 2,     // closed after a skip, no reward
    };
    // Objects passed along with a request; a RewardAdRequest element (see
    // RewardAdRequest::FindIn) describes the reward.
    using ParamArray = std::vector<std::any>;
    using RewardCallBack = std::function<void(CallBackType)>;

    virtual ~IAdvertisementManager() = default;

    // No element of paramArray is read.
    virtual void ShowBannerAd(const ParamArray& paramArray) = 0;
    virtual void HideBannerAd() = 0;
    // Plays one rewarded video; callBack is answered once.
    virtual void ShowRewardAd(RewardCallBack callBack, const ParamArray& paramArray) = 0;
};
