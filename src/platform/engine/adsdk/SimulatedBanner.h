#pragma once
// An express banner of the simulated SDK: showAt() puts a strip at the given
// pixel place, reports render and show (again for every creative rotation),
// and goes as "ads.sim.banner.*" say or when its close button is tapped (the
// dislike flow: dialog shown, reason selected). Nothing is reported after
// dispose().
#include <memory>

#include "engine/adsdk/AdSdk.h"
#include "engine/adsdk/SimTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine::adsdk {

class SimulatedBanner : public ExpressBannerAd, public std::enable_shared_from_this<SimulatedBanner> {
public:
    SimulatedBanner(std::weak_ptr<SimTimeline> timeline, AdSlot slot);
    ~SimulatedBanner() override;

    void setSlideIntervalTime(int milliseconds) override { slideIntervalMs_ = milliseconds; }
    void setInteractionListener(std::shared_ptr<BannerInteractionListener> listener) override;
    void setDislikeListener(std::shared_ptr<DislikeListener> listener) override;
    void showAt(float x, float y, float width, float height) override;
    void dispose() override;

    // The person taps the strip's close button.
    void tapClose();

    bool disposed() const { return disposed_; }
    bool shown() const { return shown_; }
    // x, y (from the top), width, height in pixels as passed to showAt.
    Rect placement() const { return placement_; }
    int slideIntervalMs() const { return slideIntervalMs_; }
    const AdSlot& slot() const { return slot_; }

private:
    template <class F>
    void later(double seconds, F event);
    void rotate();
    void goAway();

    std::weak_ptr<SimTimeline> timeline_;
    AdSlot slot_;
    std::shared_ptr<BannerInteractionListener> listener_;
    std::shared_ptr<DislikeListener> dislike_;
    Ref<GameObject> strip_;
    Rect placement_{};
    int slideIntervalMs_ = 0;
    bool disposed_ = false;
    bool shown_ = false;
    bool gone_ = false;
};

}  // namespace engine::adsdk
