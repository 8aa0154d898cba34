// The real start scene and game scene files, booted headless in one process.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "GameSetup.h"
#include "core/SystemStateManager.h"
#include "engine/app/EngineTypes.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/ui/controls/Button.h"
#include "lobby/LobbyComponents.h"
#include "persistence/LocalSaveStore.h"
#include "startup/DesktopQuentaBridge.h"
#include "sceneflow/LoadingNotification.h"
#include "startup/QuentaStartup.h"
#include "sceneflow/SceneManager.h"
#include "startup/StartupComponents.h"
#include "startup/UpdateNotification.h"
#include "support/GameProcess.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"

namespace {

// Each test gets a bare World fed from the scene files, a save folder of its own and process-wide
// state as at program start. SetUp loads no scene, so a test can still change settings before
// Start.unity runs, and TearDown undoes the setup for the next test in the same process.
class StartSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs that run at the same time out of each
        // other's folder; the removal clears what an earlier process with the same id may have
        // left.
        dataDir_ = std::filesystem::temp_directory_path() / ("velmora_start_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        // Set before any scene loads, so that the save store finds this folder when the game opens
        // it.
        dataSetting_ = std::make_unique<engine::ScopedSetting>(LocalSaveStore::DataDirSetting, dataDir_.string());
        // startFresh empties the global catalogue, so it has to come before the types are
        // registered with it.
        gameprocess::startFresh();
        engine::registerEngineTypes(engine::AssetCatalogue::global());
        velmora::registerGameComponents();
        // The lobby plays its music: a silent audio system, as headless runs have.
        audio_ = std::make_unique<engine::AudioSystem>(engine::AudioBackendKind::Silent);
        world_ = std::make_unique<engine::World>();
        // There is no Application here, only a World, so the test itself hooks the catalogue's
        // update into the frame.
        world_->addPassHook(engine::FramePass::Routines, [] { engine::AssetCatalogue::global().update(); });
        world_->setSceneSource(std::make_shared<engine::JsonSceneSource>());
    }
    void TearDown() override {
        // The world is destroyed first, while the audio system and the data folder still exist.
        gameprocess::endRun(world_);
        audio_.reset();
        dataSetting_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    std::string sceneName() const { return gameprocess::sceneName(*world_); }
    bool runUntilScene(const std::string& name, int frames = 600) {
        return gameprocess::runUntilScene(*world_, name, frames);
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::ScopedSetting> dataSetting_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace

TEST_F(StartSceneTest, BootsToTheLobbyAndWalksTheLoop) {
    engine::LogCapture log;
    // A single frame must complete this load; on failure the assert prints the operation's own
    // error text.
    auto op = world_->loadScene("Assets/AutoBundles/Scenes/Start.unity");
    world_->runFrame();
    ASSERT_EQ(op->status(), engine::OperationStatus::Succeeded) << op->error();
    EXPECT_NE(UpdateNotification::Instance.get(), nullptr);
    ASSERT_TRUE(LoadingNotification::Instance);
    EXPECT_TRUE(LoadingNotification::Instance->ProgressView);

    ASSERT_TRUE(runUntilScene("Lobby")) << "scene " << sceneName();
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "ZORV_QNTA GAMEPLAY_ALLOWED"));
    world_->runFrames(5);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "SceneManager pinned shared Lobby atlas: Assets/AutoBundles/Pictures/Atlas/Lobby/index_sz_icon.png"));
    EXPECT_TRUE(QuentaStartup::IsAllowed);
    EXPECT_TRUE(LocalSaveStore::Ready());
    EXPECT_FALSE(UpdateNotification::Instance);
    EXPECT_EQ(engine::GameObject::findInScenes("UpdateNotification", true), nullptr);
    EXPECT_FALSE(LoadingNotification::Instance->gameObject()->activeSelf());
    // The last entry is a path to a child. The scene is compared on root(), so for it the check is
    // that the canvas above lies in the persistent scene.
    for (const char* kept : {"DontDestroyManager", "SoundManager", "MasterCanvas", "LoadingCanvas", "EventSystem", "Driver",
                             "MasterCanvas/Notification"}) {
        engine::GameObject* object = engine::GameObject::findInScenes(kept, true);
        ASSERT_NE(object, nullptr) << kept;
        EXPECT_EQ(object->root()->scene(), world_->persistentScene()) << kept;
    }
    engine::GameObject* host = engine::GameObject::find("DontDestroyManager");
    EXPECT_NE(host->getComponent<SystemStateManager>(), nullptr);
    EXPECT_NE(host->getComponent<SceneManager>(), nullptr);
    // Comparing with an empty vector, not just testing for emptiness, makes a failure print the
    // messages.
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});

    // Round the level's scenes: the lobby's way on, the pre-game pages (a tap
    // shows a page whole, the next turns it), the level screen, the end-game
    // continue (level 1, charged) and back.
    auto press = [](const char* path) {
        // A failed ASSERT leaves only this lambda, not the test: the null button is not pressed,
        // and the scene asserts after the calls are what end the test.
        engine::GameObject* button = engine::GameObject::findInScenes(path, false);
        ASSERT_NE(button, nullptr) << path;
        button->getComponent<engine::Button>()->press();
    };
    press("LobbyCanvas/SafeArea/StartBtn");
    // No frame has run since the press, so the loading screen must come up within the press
    // itself.
    ASSERT_TRUE(LoadingNotification::Instance->gameObject()->activeSelf());
    ASSERT_TRUE(runUntilScene("PreGame"));
    // At two taps a page, four taps pass two pages, with no frame run between them.
    for (int tap = 0; tap < 4; ++tap) press("PreGameCanvas/SafeArea/StartBtn");
    ASSERT_TRUE(runUntilScene("InGame"));
    // Goes straight to the end-game scene, without playing the level.
    SceneManager::Instance->ChangeScene(SceneManager::EndGameScene);
    ASSERT_TRUE(runUntilScene("EndGame"));
    press("EndGameCanvas/SafeArea/NormalBtn");
    ASSERT_TRUE(runUntilScene("PreGame"));
    EXPECT_EQ(SceneManager::Instance->param.gameDataIndex, 1);
    SceneManager::Instance->ChangeScene(SceneManager::LobbyScene);
    ASSERT_TRUE(runUntilScene("Lobby"));
    // The capture was opened before the first load, so this covers the boot and the whole round.
    EXPECT_EQ(log.texts(engine::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(StartSceneTest, StoppedGateQuitsWithoutTouchingTheDataFolder) {
    // SetUp has already installed the bridge, so the mode has to be in place before the scene load
    // below. The old value returns when the test body ends, ahead of TearDown.
    engine::ScopedSetting gate(DesktopQuentaBridge::ModeSetting, "stopped");
    engine::LogCapture log;
    world_->loadScene("Assets/AutoBundles/Scenes/Start.unity");
    // Runs for a fixed time because runUntilScene needs a SceneManager instance to see a scene as
    // settled, and a stopped start creates none.
    world_->runFor(2.0);
    EXPECT_TRUE(world_->quitRequested());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "ZORV_QNTA STARTUP_STOPPED"));
    EXPECT_EQ(sceneName(), "Start");
    EXPECT_TRUE(std::filesystem::is_empty(dataDir_));
    EXPECT_FALSE(SceneManager::Instance);
}
