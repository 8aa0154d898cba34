#pragma once
// A rewarded video of the simulated SDK. show() puts the full-screen overlay
// up and plays the video as "ads.sim.reward.*" say; the overlay's skip and
// close buttons act as a person watching would. Nothing is reported after
// dispose().
#include <memory>

#include "engine/adsdk/AdSdk.h"
#include "engine/adsdk/SimTimeline.h"
#include "engine/adsdk/SimulatedAdOverlay.h"
#include "engine/adsdk/SimulatedAdSettings.h"

namespace engine::adsdk {

class SimulatedRewardVideo : public RewardVideoAd, public std::enable_shared_from_this<SimulatedRewardVideo> {
public:
    SimulatedRewardVideo(std::weak_ptr<SimTimeline> timeline, AdSlot slot);
    ~SimulatedRewardVideo() override;

    void setInteractionListener(std::shared_ptr<RewardInteractionListener> listener, bool callbackOnMainThread) override;
    void show() override;
    void dispose() override;

    // What the person watching does (also the overlay's buttons).
    void skip();
    void close();

    bool disposed() const { return disposed_; }
    bool shown() const { return showCalled_; }
    const AdSlot& slot() const { return slot_; }

private:
    template <class F>
    void later(double seconds, F event);
    void complete();
    void report(const std::function<void(RewardInteractionListener&)>& call);

    std::weak_ptr<SimTimeline> timeline_;
    AdSlot slot_;
    SimulatedAdSettings settings_;
    std::shared_ptr<RewardInteractionListener> listener_;
    SimulatedAdOverlay::Video overlay_;
    bool disposed_ = false;
    bool showCalled_ = false;
    bool ended_ = false;  // completed, skipped or failed: the video no longer plays
    bool completed_ = false;
    bool closed_ = false;
};

}  // namespace engine::adsdk
