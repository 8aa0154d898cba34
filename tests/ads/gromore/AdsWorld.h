#pragma once
// A headless game world for the mediation ad manager, as the game sets it
// up: the popup layer, the shipped templates, the main-thread queue, the
// persistent host "DontDestroyManager", ads.manager=mediation, the
// simulated ad SDK, and an ad-profile server on loopback (HTTPS with a CA
// made for the test) that the manager asks at start.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/GroMoreAdvertisementManager.h"
#include "ads/IAdvertisementManager.h"
#include "engine/adsdk/SimulatedAdSdk.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/World.h"
#include "support/TempFolder.h"
#include "support/https/LoopbackHttpServer.h"
#include "support/https/TestCertificates.h"

using CallBackType = IAdvertisementManager::CallBackType;

class AdsWorld {
public:
    struct Options {
        // What the profile server does; nullopt: no server at all.
        std::optional<LoopbackHttpServer::Behaviour> behaviour = LoopbackHttpServer::Behaviour::Answer;
        LoopbackHttpServer::Reply reply{200, R"({"ok":true,"mode":1})"};
        bool trustServer = true;  // false: the client is not told of the server's CA
        std::map<std::string, std::string> settings;  // more settings (ads.sim.* ...)
        bool startManager = true;
        bool withRenderer = false;  // a headless Application whose frames can be drawn

        Options& answer(int status, std::string body) {
            reply = {status, std::move(body)};
            return *this;
        }
        Options& serve(std::optional<LoopbackHttpServer::Behaviour> b) {
            behaviour = b;
            return *this;
        }
        Options& untrusted() {
            trustServer = false;
            return *this;
        }
        Options& set(std::map<std::string, std::string> more) {
            for (auto& [k, v] : more) settings[k] = v;
            return *this;
        }
        Options& drawn() {
            withRenderer = true;
            return *this;
        }
        Options& withoutManager() {
            startManager = false;
            return *this;
        }
    };
    explicit AdsWorld(Options options);
    AdsWorld() : AdsWorld(Options{}) {}
    ~AdsWorld();

    GroMoreAdvertisementManager* manager() const;
    engine::adsdk::SimulatedAdSdk& sdk() const;
    engine::World& world() { return *world_; }
    engine::Application* app() const { return app_.get(); }
    LoopbackHttpServer* server() const { return server_.get(); }
    engine::LogCapture& log() { return *log_; }

    // Frames of 1/60 s.
    void runFor(double seconds);
    // Until `done` holds or `limit` seconds of virtual time passed; false on the limit.
    bool runUntil(const std::function<bool()>& done, double limit = 60);
    double now() const;
    // Start-up finished: SDK ready and the first video stored and cached.
    bool runUntilReadyAndCached(double limit = 30);

    // Log lines with the tag, tag included, in order.
    std::vector<std::string> adLines() const;
    bool hasLine(const std::string& line) const;
    size_t countLines(const std::string& prefix) const;
    // Whether the waiting popup is up.
    bool waitingPopupShown() const;

    // ShowRewardAd recording every answer with its time.
    struct Answer {
        CallBackType result;
        double at;
    };
    std::vector<Answer> answers;
    void requestReward(std::optional<std::pair<std::string, int>> descriptor = std::nullopt);

    std::string profileHost() const { return profileHost_; }

private:
    TempFolder folder_{"velmora_ads"};
    TestCertificates certs_;
    std::unique_ptr<LoopbackHttpServer> server_;
    std::vector<std::unique_ptr<engine::ScopedSetting>> settings_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::World> ownWorld_;
    engine::World* world_ = nullptr;
    std::string profileHost_;
    mutable double lastNow_ = 0;
};
