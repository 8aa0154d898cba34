/*
 * Each test boots its own Application and moves it on by running frames, so waits are counted in
 * frames rather than in real time. SetUp takes the world to the lobby and waits for the level
 * data; play() then swaps that data for a single level of the given records and enters the in-game
 * scene. Tests act through the tap helpers and read results from the panels, the effect manager
 * and the audio channels. Both shipped() and play() go through SceneManager's totalGameData, so
 * SetUp must have succeeded first.
 */
#pragma once
// The real game booted headless (start scene, save in a temporary folder,
// lobby) with a renderer for screenshots, and helpers to play the in-game
// scene over chosen level records: the panels are the ones the scene holds
// under its ChildPanel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "core/SystemStateManager.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/events/HeadlessInput.h"
#include "gameplay/InGameData.h"
#include "gameplay/OneGameData.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/TotalGameData.h"
#include "gameplay/screens/InGameCanvas.h"
#include "gameplay/screens/InGameQuestionPanel.h"
#include "gameplay/screens/InGameStroyPanel.h"
#include "gameplay/screens/QuestionItem.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "startup/DesktopQuentaBridge.h"
#include "sceneflow/SceneManager.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "ui/AudioSource.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/ClickMaskEffect.h"
#include "ui/MessageNotification.h"
#include "ui/UIEffectManager.h"

namespace paneltest {

namespace fs = std::filesystem;

inline const std::string InGameScene = "Assets/AutoBundles/Scenes/InGame.unity";
inline const std::string PanelPath = "InGameCanvas/SafeArea/ChildPanel/";

class PanelTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture before calling SetUp, so the save folder, the silent audio
    // and the advert delay are set before the application exists.
    PanelTest()
        : dataDir_(LocalSaveStore::DataDirSetting, (dir_.path() / "data").string()),
          audio_("audio.backend", "silent"),
          adDelay_("ads.fake.delay", "0.1") {}

    void SetUp() override {
        gameprocess::startFresh();
        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        velmora::registerGameComponents();
        velmora::installSceneSource(app_->world());
        engine::UIRenderer::of(app_->world()).attachRenderer(&app_->renderer());
        // Drawing every frame costs far more than the frame: draw for screenshots only.
        engine::UIRenderer::of(app_->world()).setDrawEveryFrame(false);
        velmora::loadStartScene(app_->world());
        // A fatal failure in SetUp skips the test body, while TearDown still runs.
        ASSERT_TRUE(runUntilScene("Lobby")) << "scene " << sceneName();
        // Reaching the lobby does not prove that the level data is there. This waits up to 600
        // frames, ten seconds at 60 a second, and stops as soon as it is.
        for (int i = 0; i < 600 && !(SceneManager::Instance && SceneManager::Instance->totalGameData); ++i) frame();
        ASSERT_TRUE(SceneManager::Instance && SceneManager::Instance->totalGameData);
    }

    void TearDown() override {
        // The flag is static and outlives the test, so a test that sets it would otherwise affect
        // the ones after it.
        QuestionItem::IsEditorShow = false;
        gameprocess::endRun(app_);
    }

    // --- running -------------------------------------------------------------
    void frame() { app_->world().runFrame(); }
    // Rounds to the nearest whole frame at 60 a second: 0.4 s gives 24 frames, 0.08 s gives 4.8 +
    // 0.5, cut to 5.
    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) frame();
    }
    std::string sceneName() const { return gameprocess::sceneName(app_->world()); }
    bool runUntilScene(const std::string& name, int frames = 900) {
        return gameprocess::runUntilScene(app_->world(), name, frames);
    }
    static float now() { return static_cast<float>(engine::Time::time()); }

    // --- levels --------------------------------------------------------------
    SceneManager& scenes() const { return *SceneManager::Instance; }
    UserDataManger& userData() const { return *UserDataManger::Instance; }

    // Record `record` of shipped level `level` (both 0-based).
    template <class T>
    std::shared_ptr<T> shipped(size_t level, size_t record) const {
        // at() throws for an index out of range, while a record of another kind gives null. ASSERT
        // cannot be used in a function that returns a value, so after the failed EXPECT the caller
        // still receives the null pointer.
        auto data = std::dynamic_pointer_cast<T>(
            scenes().totalGameData->oneGameDataArray.at(level).inGameData->baseGamePlayDataArray.at(record));
        EXPECT_TRUE(data) << "level " << level << " record " << record << " is of another kind";
        return data;
    }

    // Plays the in-game scene over these records (as the only level).
    void play(std::vector<std::shared_ptr<BaseGamePlayData>> records) {
        // The total and the in-game data are copied before they are changed, because inGameData is
        // a shared pointer and would otherwise change for its other holders too. The records
        // themselves are shared, not copied. Afterwards totalGameData holds this one level, so
        // call shipped() before play() to reach the shipped records.
        auto total = std::make_shared<TotalGameData>(*scenes().totalGameData);
        OneGameData level = total->oneGameDataArray.at(0);
        auto inGame = std::make_shared<InGameData>(*level.inGameData);
        inGame->baseGamePlayDataArray = std::move(records);
        level.inGameData = inGame;
        total->oneGameDataArray = {level};
        scenes().totalGameData = total;
        scenes().param.gameDataIndex = 0;
        scenes().ChangeScene(InGameScene);
        // A failure here returns from play() alone; the calling test goes on.
        ASSERT_TRUE(runUntilScene("InGame")) << "scene " << sceneName();
        frame();
    }

    InGameCanvas* canvas() const {
        engine::GameObject* root = engine::GameObject::find("InGameCanvas");
        return root ? root->getComponent<InGameCanvas>() : nullptr;
    }
    InGameQuestionPanel* questionPanel() const {
        // The lookup also finds an inactive panel, which tests need to check that a panel has been
        // hidden.
        engine::GameObject* o = engine::GameObject::findInScenes(PanelPath + "InGameQuestionPanel", true);
        return o ? o->getComponent<InGameQuestionPanel>() : nullptr;
    }
    InGameStroyPanel* storyPanel() const {
        engine::GameObject* o = engine::GameObject::findInScenes(PanelPath + "InGameStroyPanel", true);
        return o ? o->getComponent<InGameStroyPanel>() : nullptr;
    }

    // --- input ---------------------------------------------------------------
    void tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        // The callback lets the input helper run frames during the tap, so tweens and typing may
        // move on before this returns.
        auto result = engine::HeadlessInput::tap(*object, [this] { frame(); });
        ASSERT_EQ(result.kind, engine::headless::ActionResult::Kind::Done) << result.message;
    }
    void tapAt(engine::Vector2 canvasPoint) {
        auto result = engine::HeadlessInput::tapAt(canvasPoint, [this] { frame(); });
        ASSERT_EQ(result.kind, engine::headless::ActionResult::Kind::Done) << result.message;
    }

    // --- effects and sounds --------------------------------------------------
    // Copies of an effect template that are showing.
    static std::vector<engine::GameObject*> shownEffects(const std::string& loadStr) {
        // Empty when there is no manager or no entry for the path. The raw pointers own nothing,
        // so don't keep them across frames in which the effect may be destroyed.
        std::vector<engine::GameObject*> out;
        UIEffectManager* manager = UIEffectManager::Instance.get();
        if (!manager) return out;
        auto it = manager->usingEffectDic.find(loadStr);
        if (it == manager->usingEffectDic.end()) return out;
        for (const auto& e : it->second)
            if (e->gameObject && e->gameObject->activeSelf()) out.push_back(e->gameObject.get());
        return out;
    }
    struct OneShotClip {
        std::string name;
        float volumeScale;
    };
    static std::vector<OneShotClip> oneShots(int channel) {
        std::vector<OneShotClip> out;
        for (const auto& shot : AudioSourceManager::Source(channel)->channel()->oneShots())
            out.push_back({shot.clip->name(), shot.volumeScale});
        return out;
    }

    // Writes the frame to the build folder, and to docs/ with VELMORA_WRITE_DOCS=1.
    std::string screenshot(const std::string& name) {
        // SetUp turned drawing off, so it has to be on before the frame runs, or the file would
        // not show the current state.
        engine::UIRenderer::of(app_->world()).setDrawEveryFrame(true);
        frame();
        const std::string file = (fs::path(VELMORA_BINARY_DIR) / name).string();
        app_->renderer().saveScreenshotPng(file);
        if (const char* write = std::getenv("VELMORA_WRITE_DOCS"); write && std::string(write) == "1")
            app_->renderer().saveScreenshotPng(std::string(VELMORA_SOURCE_DIR) + "/docs/" + name);
        return file;
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before
    // dataDir_ takes its path, and it outlives the settings and the application.
    TempFolder dir_;
    engine::ScopedSetting dataDir_;
    engine::ScopedSetting audio_;
    engine::ScopedSetting adDelay_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace paneltest
