#pragma once
// The real game booted headless in one process (start scene, save in a
// temporary folder, lobby), with helpers to enter a level's scenes and a test
// panel put under the in-game scene's ChildPanel as it loads (the panels of
// the four gameplay kinds are their own libraries).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameSetup.h"
#include "ads/AdvertisementUtils.h"
#include "core/SystemStateManager.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRenderer.h"
#include "gameplay/InGameData.h"
#include "gameplay/OneGameData.h"
#include "gameplay/TotalGameData.h"
#include "gameplay/screens/IUIPanel.h"
#include "gameplay/screens/InGameCanvas.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "startup/DesktopQuentaBridge.h"
#include "sceneflow/SceneManager.h"
#include "support/GameProcess.h"

namespace level_test {

// A gameplay panel for tests: takes every record (or only those `accepts`
// lets through), records each call and, with autoFinish, reports the record
// done a frame after it arrived.
class TestPanel : public engine::Component, public IUIPanel {
public:
    struct Call {
        std::string what;  // "SetParent" or "SetData"
        std::shared_ptr<BaseGamePlayData> data;
        engine::Component* parent = nullptr;
    };
    std::vector<Call> calls;
    std::function<bool(const BaseGamePlayData&)> accepts;
    bool autoFinish = false;
    InGameCanvas* canvas = nullptr;
    std::shared_ptr<BaseGamePlayData> current;

    void SetParent(engine::Component* parent) override {
        canvas = dynamic_cast<InGameCanvas*>(parent);
        calls.push_back({"SetParent", nullptr, parent});
    }
    void SetData(std::shared_ptr<BaseGamePlayData> data) override {
        calls.push_back({"SetData", data, nullptr});
        const bool mine = data && (!accepts || accepts(*data));
        current = mine ? data : nullptr;
        gameObject()->setActive(mine);
        framesToFinish = mine && autoFinish ? 1 : -1;
    }
    void update() override {
        if (framesToFinish < 0 || framesToFinish-- > 0) return;
        if (canvas) canvas->SetNextData();
    }
    int dataCalls() const {
        int n = 0;
        for (const Call& c : calls) n += c.what == "SetData";
        return n;
    }

private:
    int framesToFinish = -1;
};

// Adds named test panels under ChildPanel of every in-game scene built, in
// place of the scene's own panels (the canvas's tests see only their panels).
class PanelInjectingSource : public engine::SceneSource {
public:
    struct Wanted {
        std::string name;
        bool active = true;
        bool autoFinish = false;
    };
    std::vector<Wanted> panels;

    engine::SceneContent read(const std::string& address) override {
        engine::SceneContent content = inner_.read(address);
        if (!content.ok() || address != InGameCanvas::SceneAddress || panels.empty()) return content;
        auto build = content.build;
        content.build = [this, build] {
            build();
            engine::GameObject* container = engine::GameObject::findInScenes("InGameCanvas/SafeArea/ChildPanel", true);
            if (!container) return;
            while (container->childCount() > 0) engine::destroyImmediate(container->child(0));
            for (const Wanted& wanted : panels) {
                engine::GameObject* panel = engine::GameObject::createUI(wanted.name, container);
                panel->addComponent<TestPanel>()->autoFinish = wanted.autoFinish;
                panel->setActive(wanted.active);
            }
        };
        return content;
    }

private:
    engine::JsonSceneSource inner_;
};

// An ad manager that remembers the banner calls.
class RecordingAds : public engine::Component, public IAdvertisementManager {
public:
    std::vector<std::string> bannerCalls;
    void ShowBannerAd(const ParamArray&) override { bannerCalls.push_back("show"); }
    void HideBannerAd() override { bannerCalls.push_back("hide"); }
    void ShowRewardAd(RewardCallBack callBack, const ParamArray&) override {
        if (callBack) callBack(CallBackType::Fail);
    }
};

class LevelScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("velmora_level_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        dataSetting_ = std::make_unique<engine::ScopedSetting>(LocalSaveStore::DataDirSetting, dataDir_.string());
        gameprocess::startFresh();
        engine::registerEngineTypes(engine::AssetCatalogue::global());
        velmora::registerGameComponents();
        // Headless: silent audio, software drawing (screenshots), tweens and
        // asset loads advanced by the frame loop.
        // The screen size comes from the settings display.screenWidth/Height.
        app_ = std::make_unique<engine::Application>(engine::ApplicationOptions::fromSettings(true));
        world_ = &app_->world();
        engine::UIRenderer::of(*world_).attachRenderer(&app_->renderer());
        // Drawn only for screenshots (drawFrame), as headless runs do.
        engine::UIRenderer::of(*world_).setDrawEveryFrame(false);
        source_ = std::make_shared<PanelInjectingSource>();
        world_->setSceneSource(source_);
    }
    void TearDown() override {
        world_ = nullptr;
        gameprocess::endRun(app_);
        dataSetting_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    std::string sceneName() const { return gameprocess::sceneName(*world_); }
    SceneManager& scenes() const { return *SceneManager::Instance; }
    UserDataManger& userData() const { return *UserDataManger::Instance; }

    bool runUntilScene(const std::string& name, int frames = 900) {
        return gameprocess::runUntilScene(*world_, name, frames);
    }
    template <class F>
    bool runUntil(F done, int frames = 900) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world_->runFrame();
        }
        return done();
    }

    // The start scene up to the lobby, with the level catalogue loaded.
    void bootToLobby() {
        world_->loadScene("Assets/AutoBundles/Scenes/Start.unity");
        ASSERT_TRUE(runUntilScene("Lobby")) << "scene " << sceneName();
        ASSERT_TRUE(runUntil([] { return SceneManager::Instance && SceneManager::Instance->totalGameData; }));
    }

    // Level `index` of the catalogue, at the given scene.
    void enter(int32_t index, const std::string& sceneAddress, const std::string& sceneName_) {
        scenes().param.gameDataIndex = index;
        scenes().ChangeScene(sceneAddress);
        ASSERT_TRUE(runUntilScene(sceneName_)) << "scene " << sceneName();
    }

    // Replaces the catalogue by one level with these in-game records.
    void useRecords(std::vector<std::shared_ptr<BaseGamePlayData>> records) {
        auto total = std::make_shared<TotalGameData>(*scenes().totalGameData);
        OneGameData level = total->oneGameDataArray.at(0);
        auto inGame = std::make_shared<InGameData>(*level.inGameData);
        inGame->baseGamePlayDataArray = std::move(records);
        level.inGameData = inGame;
        total->oneGameDataArray = {level};
        scenes().totalGameData = total;
    }

    // Replaces the catalogue by `count` copies of its first level.
    void useLevels(size_t count) {
        auto total = std::make_shared<TotalGameData>(*scenes().totalGameData);
        OneGameData level = total->oneGameDataArray.at(0);
        total->oneGameDataArray.assign(count, level);
        scenes().totalGameData = total;
    }

    // Draws the frame now and returns it; the picture goes to the test's own
    // folder, and to docs/ with VELMORA_WRITE_DOCS=1.
    engine::PixelBuffer screenshot(const std::string& name) {
        engine::UIRenderer::of(*world_).drawFrame();
        app_->renderer().saveScreenshotPng((dataDir_ / name).string());
        if (const char* write = std::getenv("VELMORA_WRITE_DOCS"); write && std::string(write) == "1")
            app_->renderer().saveScreenshotPng(std::string(VELMORA_SOURCE_DIR) + "/docs/" + name);
        return app_->renderer().readPixels();
    }

    // Registers a recording ad manager in place of the run's one.
    RecordingAds* recordAds() {
        engine::GameObject* host = engine::GameObject::find(AdvertisementUtils::HostObjectName);
        auto* ads = host->addComponent<RecordingAds>();
        AdvertisementUtils::advertisementManager = AdvertisementUtils::ManagerRef(ads);
        return ads;
    }

    InGameCanvas* canvas() const {
        engine::GameObject* root = engine::GameObject::find("InGameCanvas");
        return root ? root->getComponent<InGameCanvas>() : nullptr;
    }
    TestPanel* panel(const std::string& name) const {
        engine::GameObject* o = engine::GameObject::findInScenes("InGameCanvas/SafeArea/ChildPanel/" + name, true);
        return o ? o->getComponent<TestPanel>() : nullptr;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::ScopedSetting> dataSetting_;
    std::unique_ptr<engine::Application> app_;
    engine::World* world_ = nullptr;
    std::shared_ptr<PanelInjectingSource> source_;
};

}  // namespace level_test
