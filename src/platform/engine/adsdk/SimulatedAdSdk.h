#pragma once
// The ad SDK of desktop and headless runs: behaves like the network's SDK,
// faults included, as the settings "ads.sim.*" (SimulatedAdSettings.h) say.
// Its events run in the frame loop of its World (Update pass, on the World's
// real-time clock), except the start callback, which comes from a thread of
// its own as the real SDK's may.
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/adsdk/AdSdk.h"
#include "engine/adsdk/SimTimeline.h"

namespace engine {
class World;
}

namespace engine::adsdk {

class SimulatedRewardVideo;
class SimulatedBanner;

class SimulatedAdSdk : public AdSdk {
public:
    // The SDK of `world`, created on first use; it lives as long as the world.
    static SimulatedAdSdk& of(World& world);

    explicit SimulatedAdSdk(World& world);
    ~SimulatedAdSdk() override;

    void initialize(const SdkConfig& config) override;
    void start(StartCallback callback) override;
    bool isReady() const override;
    std::string version() const override;
    std::unique_ptr<AdLoader> createLoader() override;

    // What the game asked for (tests and the log).
    const std::optional<SdkConfig>& config() const { return config_; }
    int startCalls() const { return startCalls_; }
    const std::vector<AdSlot>& rewardLoads() const { return rewardLoads_; }
    const std::vector<AdSlot>& bannerLoads() const { return bannerLoads_; }
    // Every video and banner handed out, in order.
    const std::vector<std::weak_ptr<SimulatedRewardVideo>>& videos() const { return videos_; }
    const std::vector<std::weak_ptr<SimulatedBanner>>& banners() const { return banners_; }

    SimTimeline& timeline() { return *timeline_; }
    void tick();

private:
    class Loader;
    friend class Loader;

    std::shared_ptr<SimTimeline> timeline_;
    std::optional<SdkConfig> config_;
    int startCalls_ = 0;
    bool started_ = false;
    bool ready_ = false;
    std::vector<std::thread> callbackThreads_;
    std::vector<AdSlot> rewardLoads_;
    std::vector<AdSlot> bannerLoads_;
    size_t bannerAnswers_ = 0;  // loads answered from ads.sim.banner.load so far
    std::vector<std::weak_ptr<SimulatedRewardVideo>> videos_;
    std::vector<std::weak_ptr<SimulatedBanner>> banners_;
};

}  // namespace engine::adsdk
