/*
 * Plays the part of an ad network's SDK inside the frame loop of one World. Each World gets its
 * SDK through of(), and that World's Update hook both owns and ticks it. start() and the loader
 * take a snapshot of the settings when called, then queue their outcome on a shared timeline that
 * tick() advances. A load yields an ad only after initialize(), then start(), then enough ticks
 * for the start delay to pass; until then it is answered with an error.
 */
#include "engine/adsdk/SimulatedAdSdk.h"

#include <map>

#include "engine/adsdk/SimulatedAdSettings.h"
#include "engine/adsdk/SimulatedBanner.h"
#include "engine/adsdk/SimulatedRewardVideo.h"
#include "engine/core/World.h"

namespace engine::adsdk {

namespace {

constexpr int NotStartedCode = -2;
constexpr const char* NotStartedMessage = "simulated SDK is not started";

AdSdk::Provider& provider() {
    static AdSdk::Provider p;
    return p;
}

// Entries are weak, so the map never keeps an SDK alive past its World. An expired entry also
// reveals that a new World has reused a dead one's address.
std::map<const World*, std::weak_ptr<SimulatedAdSdk>>& worldSdks() {
    static std::map<const World*, std::weak_ptr<SimulatedAdSdk>> map;
    return map;
}

}  // namespace

// An installed provider wins and is asked on each call; without one, World::require() picks the
// SDK.
AdSdk& AdSdk::current() {
    if (provider()) return provider()();
    return SimulatedAdSdk::of(World::require());
}

void AdSdk::setProvider(Provider p) { provider() = std::move(p); }

SimulatedAdSdk& SimulatedAdSdk::of(World& world) {
    auto& sdks = worldSdks();
    if (auto it = sdks.find(&world); it != sdks.end()) {
        if (auto existing = it->second.lock()) return *existing;
        sdks.erase(it);
    }
    auto sdk = std::make_shared<SimulatedAdSdk>(world);
    sdks[&world] = sdk;
    // The hook owns the SDK, so it lives exactly as long as the world.
    world.addPassHook(FramePass::Update, [sdk] { sdk->tick(); });
    return *sdk;
}

SimulatedAdSdk::SimulatedAdSdk(World& world) : timeline_(std::make_shared<SimTimeline>(world)) {}

SimulatedAdSdk::~SimulatedAdSdk() {
    // Destroying a std::thread that is still joinable ends the process, so callbacks begun in the
    // last tick are waited for here.
    for (auto& t : callbackThreads_)
        if (t.joinable()) t.join();
}

void SimulatedAdSdk::initialize(const SdkConfig& config) { config_ = config; }

void SimulatedAdSdk::start(StartCallback callback) {
    ++startCalls_;
    const SimulatedAdSettings settings = SimulatedAdSettings::read();
    // Captured at the call, so an initialize() that arrives during the delay does not rescue this
    // start.
    const bool configured = config_.has_value();
    timeline_->after(settings.startDelay, [this, settings, configured, callback = std::move(callback)] {
        const bool success = configured && settings.start != SimulatedAdSettings::Start::Fail;
        // Both flags are set before the thread begins, so a callback that asks isReady() sees the
        // outcome. With not-ready, success is reported as true while ready_ stays false, and loads
        // are still refused.
        started_ = success;
        ready_ = success && settings.start == SimulatedAdSettings::Start::Success;
        const std::string message = configured ? settings.startMessage : "simulated SDK was not initialized";
        // The real SDK answers on a thread of its own.
        callbackThreads_.emplace_back([callback, success, message] {
            if (callback) callback(success, message);
        });
    });
}

bool SimulatedAdSdk::isReady() const { return started_ && ready_; }

std::string SimulatedAdSdk::version() const { return SimulatedAdSettings::read().version; }

void SimulatedAdSdk::tick() {
    // Start callbacks run on their thread in no time; joining them here keeps
    // none alive past the frame after they began.
    for (auto& t : callbackThreads_)
        if (t.joinable()) t.join();
    callbackThreads_.clear();
    // Runs after the join, so a thread begun by this tick is joined at the next one.
    timeline_->tick();
}

class SimulatedAdSdk::Loader : public AdLoader {
public:
    explicit Loader(SimulatedAdSdk& sdk) : sdk_(sdk) {}

    void loadRewardVideo(const AdSlot& slot, std::shared_ptr<RewardLoadListener> listener, bool) override {
        if (!listener) throw std::runtime_error("simulated SDK: a load needs a listener");
        // Recorded before the readiness check, so refused loads are in the list too.
        sdk_.rewardLoads_.push_back(slot);
        const SimulatedAdSettings s = SimulatedAdSettings::read();
        SimTimeline& tl = *sdk_.timeline_;
        if (!sdk_.isReady()) {
            tl.after(0, [listener] { listener->onError(NotStartedCode, NotStartedMessage); });
            return;
        }
        using Load = SimulatedAdSettings::RewardLoad;
        if (s.rewardLoad == Load::Error) {
            tl.after(s.rewardLoadDelay, [listener, s] { listener->onError(s.rewardErrorCode, s.rewardErrorMessage); });
            return;
        }
        if (s.rewardLoad == Load::Empty) {
            tl.after(s.rewardLoadDelay, [listener] { listener->onRewardVideoAdLoad(nullptr); });
            return;
        }
        auto video = std::make_shared<SimulatedRewardVideo>(sdk_.timeline_, slot);
        sdk_.videos_.push_back(video);
        // The pending event holds the video strongly, since videos_ keeps only a weak reference;
        // once the event is gone, the listener's side must hold it. The video refers back to the
        // timeline weakly, so the two form no cycle.
        auto loaded = [listener, video] { listener->onRewardVideoAdLoad(video); };
        using Cache = SimulatedAdSettings::Cache;
        // With delays of 1 and 0.5, after and with-ad give the ad at 1 s and the cache report at
        // 1.5 s; before swaps the two.
        switch (s.cache) {
            case Cache::After:
                tl.after(s.rewardLoadDelay, loaded);
                tl.after(s.rewardLoadDelay + s.cacheDelay, [listener] { listener->onRewardVideoCached(); });
                break;
            case Cache::WithAd:
                tl.after(s.rewardLoadDelay, loaded);
                tl.after(s.rewardLoadDelay + s.cacheDelay, [listener, video] { listener->onRewardVideoCached(video); });
                break;
            case Cache::Before:
                tl.after(s.rewardLoadDelay, [listener] { listener->onRewardVideoCached(); });
                tl.after(s.rewardLoadDelay + s.cacheDelay, loaded);
                break;
            case Cache::Never: tl.after(s.rewardLoadDelay, loaded); break;
        }
    }

    void loadExpressBanner(const AdSlot& slot, std::shared_ptr<BannerLoadListener> listener, bool) override {
        if (!listener) throw std::runtime_error("simulated SDK: a load needs a listener");
        sdk_.bannerLoads_.push_back(slot);
        const SimulatedAdSettings s = SimulatedAdSettings::read();
        SimTimeline& tl = *sdk_.timeline_;
        if (!sdk_.isReady()) {
            tl.after(0, [listener] { listener->onError(NotStartedCode, NotStartedMessage); });
            return;
        }
        // Only loads that pass the readiness check use up an answer. The index stops at the last
        // item: with "20001,ok", loads 0, 1 and 2 get 20001, ok and ok. The list must not be
        // empty, or size() - 1 would wrap round.
        const size_t n = sdk_.bannerAnswers_++;
        const std::string answer = s.bannerLoads[std::min(n, s.bannerLoads.size() - 1)];
        if (answer != "ok") {
            const int code = std::stoi(answer);
            tl.after(s.bannerLoadDelay, [listener, code, message = s.bannerErrorMessage] { listener->onError(code, message); });
            return;
        }
        auto banner = std::make_shared<SimulatedBanner>(sdk_.timeline_, slot);
        sdk_.banners_.push_back(banner);
        tl.after(s.bannerLoadDelay, [listener, banner] { listener->onBannerLoad(banner); });
    }

private:
    SimulatedAdSdk& sdk_;
};

std::unique_ptr<AdLoader> SimulatedAdSdk::createLoader() { return std::make_unique<Loader>(*this); }

}  // namespace engine::adsdk
