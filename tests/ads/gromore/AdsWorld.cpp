/*
 * Builds a complete world for tests of the mediation advertisement manager and tears it down
 * again. The constructor settles the profile server and the settings first, then registers types,
 * starts the log capture, makes the world and its scene objects, and starts the manager last,
 * since each step relies on the ones before. Tests then step time with runFor or runUntil, ask for
 * rewards and read the answers and log lines. The destructor ends the world by hand, while the
 * fixture's own members can still receive a last answer.
 */
#include "AdsWorld.h"

#include "ads/AdsComponents.h"
#include "ads/AdvertisementUtils.h"
#include "ads/RewardAdRequest.h"
#include "ads/WaitAdvertisementNotification.h"
#include "core/MainThreadExecuteManager.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"
#include "ui/NotificationManager.h"
#include "ui/UiComponents.h"

// The certificates are written into folder_, so that member must be declared, and thus
// constructed, before certs_.
AdsWorld::AdsWorld(Options options) : certs_(TestCertificates::make(folder_.path().string())) {
    std::map<std::string, std::string> settings = {{"ads.manager", "mediation"}};
    if (options.behaviour) {
        server_ = std::make_unique<LoopbackHttpServer>(certs_);
        server_->setBehaviour(*options.behaviour);
        server_->setReply(options.reply);
        profileHost_ = "127.0.0.1:" + std::to_string(server_->port());
    } else {
        // The server is destroyed at the end of this branch, which leaves its port closed, so the
        // profile request meets a failed connection.
        LoopbackHttpServer gone;  // a port nobody listens on any more
        profileHost_ = "127.0.0.1:" + std::to_string(gone.port());
    }
    settings["ads.profile.host"] = profileHost_;
    settings["http.caFile"] = options.trustServer ? certs_.caFile : "";
    // The caller's settings are merged last and win over the defaults. The map holds one value per
    // key, so each setting is made just once.
    for (const auto& [k, v] : options.settings) settings[k] = v;
    for (const auto& [k, v] : settings) settings_.push_back(std::make_unique<engine::ScopedSetting>(k, v));

    auto& catalogue = engine::AssetCatalogue::global();
    catalogue.reset();
    engine::registerEngineTypes(catalogue);
    registerUiComponents();
    registerAdsComponents();
    // Capture starts before the world and the manager exist, so their first lines are kept too.
    log_ = std::make_unique<engine::LogCapture>();
    engine::Log::setConsoleEnabled(false);  // the capture keeps every line
    if (options.withRenderer) {
        engine::ApplicationOptions app;
        app.headless = true;
        app_ = std::make_unique<engine::Application>(app);
        world_ = &app_->world();
        engine::UIRenderer& ui = engine::UIRenderer::of(*world_);
        ui.attachRenderer(&app_->renderer());
        ui.setDrawEveryFrame(false);  // drawn for pictures only (drawFrame)
    } else {
        ownWorld_ = std::make_unique<engine::World>();
        world_ = ownWorld_.get();
    }
    // An Application gets no hook; a bare world has to update the catalogue itself.
    if (!app_) world_->addPassHook(engine::FramePass::Routines, [] { engine::AssetCatalogue::global().update(); });
    engine::GameObject* canvas = engine::GameObject::createUI(NotificationManager::CanvasName);
    canvas->addComponent<engine::Canvas>();
    engine::GameObject::createUI(NotificationManager::ChildTraName, canvas);
    MainThreadExecuteManager::Init();
    world_->dontDestroyOnLoad(engine::GameObject::create(AdvertisementUtils::HostObjectName));
    if (options.startManager) AdvertisementUtils::Init();
}

AdsWorld::~AdsWorld() {
    // The world goes first (the manager answers a running request then).
    world_ = nullptr;
    ownWorld_.reset();
    app_.reset();
    engine::AssetCatalogue::global().reset();
    // The queue is static and outlives the world, so work left in it would run in the next test.
    MainThreadExecuteManager::queue.Clear();
    engine::Log::setConsoleEnabled(true);
}

GroMoreAdvertisementManager* AdsWorld::manager() const {
    return dynamic_cast<GroMoreAdvertisementManager*>(AdvertisementUtils::Get());
}

engine::adsdk::SimulatedAdSdk& AdsWorld::sdk() const { return engine::adsdk::SimulatedAdSdk::of(*world_); }

void AdsWorld::runFor(double seconds) {
    // The tiny margin keeps rounding from adding a frame: 0.05 s is three steps of 1/60 s, even if
    // their sum falls just short.
    const double end = now() + seconds - 1e-9;
    while (now() < end) world_->runFrame(1.0 / 60);
}

bool AdsWorld::runUntil(const std::function<bool()>& done, double limit) {
    const double end = now() + limit;
    // The condition is tested before the limit, so one that comes true in the last frame still
    // counts. The clock can pass the limit by up to a frame.
    while (!done()) {
        if (now() >= end) return false;
        world_->runFrame(1.0 / 60);
    }
    return true;
}

double AdsWorld::now() const {
    // The world's clock; while the world is being destroyed (the manager
    // answers a running request then) the time it had last.
    if (world_) lastNow_ = world_->clock().realtimeSinceStartup();
    return lastNow_;
}

bool AdsWorld::runUntilReadyAndCached(double limit) {
    return runUntil(
        [this] {
            // The manager is looked up on each check, as it may be absent or replaced between
            // frames.
            auto* m = manager();
            return m && m->sdkReady && m->rewardAd && m->rewardAdCached;
        },
        limit);
}

std::vector<std::string> AdsWorld::adLines() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    for (const auto& t : log_->texts())
        if (t.rfind("CSJ_INTEGRATION", 0) == 0) out.push_back(t);
    return out;
}

bool AdsWorld::hasLine(const std::string& line) const {
    for (const auto& t : log_->texts())
        if (t == line) return true;
    return false;
}

size_t AdsWorld::countLines(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& t : log_->texts())
        if (t.rfind(prefix, 0) == 0) ++n;
    return n;
}

bool AdsWorld::waitingPopupShown() const {
    // The popup is hidden and not destroyed when closed, so finding it is not enough; it must also
    // be active.
    engine::GameObject* popup = engine::GameObject::find("WaitAdvertisementNotification");
    return popup && popup->activeInHierarchy();
}

void AdsWorld::requestReward(std::optional<std::pair<std::string, int>> descriptor) {
    // Without a descriptor the list stays empty, for which RewardAdRequest::FindIn gives the
    // default request.
    IAdvertisementManager::ParamArray params;
    if (descriptor) params.push_back(RewardAdRequest(descriptor->first, descriptor->second));
    // Needs a manager in place. The callback writes to this object, which works even for an answer
    // given during destruction, when now() returns the last known time.
    manager()->ShowRewardAd([this](CallBackType r) { answers.push_back({r, now()}); }, params);
}
