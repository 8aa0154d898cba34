#pragma once
// The persistent owner of the configuration records and of every scene
// change. Attached to "DontDestroyManager" by GameStart; one instance.
// Creation loads the three global records synchronously and starts the
// level catalogue load; start pins the shared lobby atlas for the run.
// Scene changes go through the loading screen (LoadingNotification) and are
// announced as "BeforeSceneLoad", "AfterSceneLoad" and "SceneLoadFailed".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AsyncHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "config/GlobalSetting.h"
#include "config/SoundGlobalSetting.h"
#include "config/UIGlobalSetting.h"

struct TotalGameData;
struct OneGameData;

class SceneManager : public engine::Component {
public:
    // Hand-over values between scenes.
    struct ChangeSceneParam {
        int32_t gameDataIndex = 0;
        std::string showTips;
    };

    static constexpr const char* SharedLobbyAtlasAnchorPath = "Assets/AutoBundles/Pictures/Atlas/Lobby/index_sz_icon.png";
    static constexpr const char* LobbyScene = "Assets/AutoBundles/Scenes/Lobby.unity";
    static constexpr const char* PreGameScene = "Assets/AutoBundles/Scenes/PreGame.unity";
    static constexpr const char* InGameScene = "Assets/AutoBundles/Scenes/InGame.unity";
    static constexpr const char* EndGameScene = "Assets/AutoBundles/Scenes/EndGame.unity";
    // A scene object with this name switches the level catalogue to the test one.
    static constexpr const char* TestConfigObjectName = "TestConfig";

    static engine::Ref<SceneManager> Instance;

    std::string requestedScene;
    std::function<void()> retryScene;
    std::function<void()> sceneCompleted;
    bool IsSceneChangeInProgress = false;
    ChangeSceneParam param;
    std::shared_ptr<TotalGameData> totalGameData;
    std::shared_ptr<UIGlobalSetting> uiGlobalSetting;
    std::shared_ptr<GlobalSetting> globalSetting;
    std::shared_ptr<SoundGlobalSetting> soundGlobalSetting;
    engine::AsyncOperationHandle sharedLobbyAtlasAnchorHandle;
    bool IsSharedLobbyAtlasPinned = false;

    SceneManager() = default;
    // Copies are fresh managers (nothing loaded, no scene change).
    SceneManager(const SceneManager& other) : engine::Component(other) {}

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Requests a scene change; dropped while another change is in progress.
    void ChangeScene(const std::string& path);
    // Shows the loading screen, announces the change and starts the load of
    // requestedScene (also the retry action).
    void LoadRequestedScene();
    void OnSceneCompleted();
    // totalGameData.oneGameDataArray[param.gameDataIndex]; throws
    // std::logic_error when the catalogue is not loaded or the index is out of range.
    OneGameData& GetCurOneGameData();

private:
    void LoadGlobalSettings();
    void StartLevelCatalogueLoad();
    engine::Routine PinSharedLobbyAtlas();
};
