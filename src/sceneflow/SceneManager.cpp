/*
 * Carries out scene changes and holds the settings and level data that outlast a single scene.
 * ChangeScene records the path and raises a flag, and LoadRequestedScene hands the load to
 * LoadingNotification along with a retry and a completion callback. The first repeats
 * LoadRequestedScene with the same path, the second clears the path and the flag. On awake the
 * settings records are loaded with a blocking wait, while the level catalogue arrives later
 * through a callback.
 */
#include "sceneflow/SceneManager.h"

#include <stdexcept>

#include "core/EventDispatcher.h"
#include "engine/core/FrameStats.h"
#include "core/EventNames.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/TotalGameData.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/LoadingNotification.h"
#include "engine/image/Texture2D.h"

engine::Ref<SceneManager> SceneManager::Instance;

namespace {

// Blocks until the record is loaded. A failure is logged and returned as null, so the settings
// fields can be empty after awake.
template <class T>
std::shared_ptr<T> loadRecordNow(const char* address) {
    auto handle = engine::AssetCatalogue::global().loadAsset<T>(address);
    std::shared_ptr<T> record = handle.waitForCompletion();
    if (!record) engine::Log::error("SceneManager failed to load " + std::string(address) + ": " + handle.operationException());
    return record;
}

}  // namespace

void SceneManager::awake() {
    Instance = this;
    engine::Ref<SceneManager> self(this);
    retryScene = [self] {
        if (self) self->LoadRequestedScene();
    };
    sceneCompleted = [self] {
        if (self) self->OnSceneCompleted();
    };
    LoadGlobalSettings();
    UserDataManger::SetGlobalSettingSource([]() -> GlobalSetting* {
        // The instance is looked up on each call rather than captured, so the source returns null
        // once the manager is gone.
        SceneManager* scenes = SceneManager::Instance.get();
        return scenes ? scenes->globalSetting.get() : nullptr;
    });
    StartLevelCatalogueLoad();
}

void SceneManager::LoadGlobalSettings() {
    uiGlobalSetting = loadRecordNow<UIGlobalSetting>(UIGlobalSetting::Address);
    globalSetting = loadRecordNow<GlobalSetting>(GlobalSetting::Address);
    soundGlobalSetting = loadRecordNow<SoundGlobalSetting>(SoundGlobalSetting::Address);
}

void SceneManager::StartLevelCatalogueLoad() {
    // The presence of the named object in the world picks the test catalogue; this is decided
    // once, when the load starts.
    const char* address =
        engine::GameObject::find(TestConfigObjectName) ? TotalGameData::TestAddress : TotalGameData::Address;
    auto handle = engine::AssetCatalogue::global().loadAsset<TotalGameData>(address);
    engine::Ref<SceneManager> self(this);
    handle.onCompleted([self](engine::AsyncHandle<TotalGameData> done) {
        if (done.status() == engine::AsyncStatus::Succeeded && done.result()) {
            // The manager may be destroyed before the load ends, so the Ref is tested before the
            // result is stored.
            if (self) self->totalGameData = done.result();
        } else {
            engine::Log::error(done.operationException());
        }
    });
}

void SceneManager::start() { startRoutine(PinSharedLobbyAtlas()); }

engine::Routine SceneManager::PinSharedLobbyAtlas() {
    auto handle = engine::AssetCatalogue::global().loadAsset<engine::Texture2D>(SharedLobbyAtlasAnchorPath);
    // Stored before the wait, so onDestroy can release the handle even while the texture is still
    // loading. Holding it afterwards is what keeps the atlas pinned.
    sharedLobbyAtlasAnchorHandle = handle;
    co_await handle;
    if (handle.valid() && handle.status() == engine::AsyncStatus::Succeeded && handle.result()) {
        IsSharedLobbyAtlasPinned = true;
        engine::Log::info(std::string("SceneManager pinned shared Lobby atlas: ") + SharedLobbyAtlasAnchorPath);
    } else {
        IsSharedLobbyAtlasPinned = false;
        engine::Log::error(std::string("SceneManager failed to pin shared Lobby atlas: ") + SharedLobbyAtlasAnchorPath);
    }
}

void SceneManager::onDestroy() {
    if (sharedLobbyAtlasAnchorHandle.valid()) sharedLobbyAtlasAnchorHandle.release();
    IsSharedLobbyAtlasPinned = false;
    if (Instance.get() == this) Instance = nullptr;
}

void SceneManager::ChangeScene(const std::string& path) {
    // A request made during a change is dropped, not queued. A failed load keeps the flag raised,
    // so the way on from there is the retry, which loads the same path.
    if (IsSceneChangeInProgress) return;
    requestedScene = path;
    IsSceneChangeInProgress = true;
    LoadRequestedScene();
}

void SceneManager::LoadRequestedScene() {
    LoadingNotification* loading = LoadingNotification::Instance.get();
    if (!loading) {
        IsSceneChangeInProgress = false;
        engine::Log::error("Scene loading UI is missing.");
        return;
    }
    // Both callbacks are passed as copies, so the members remain usable for every later attempt.
    loading->Begin(retryScene, sceneCompleted);
    try {
        // Sent before the load starts and again on each retry. It lies inside the try block, so an
        // exception from a listener also ends in the failure screen.
        EventDispatcher::Instance().Dispatcher(PluginsEventName::BeforeSceneLoad);
        // Replace-all load; objects kept across loads survive.
        loading->SetSceneHandle(gameObject()->world()->loadScene(requestedScene));
    } catch (const std::exception& e) {
        // Looked up again, because the screen may have gone since the first check.
        if (LoadingNotification* still = LoadingNotification::Instance.get()) still->ShowFailure(e.what());
    }
}

void SceneManager::OnSceneCompleted() {
    // The path is kept until success, since a retry reads it.
    requestedScene.clear();
    IsSceneChangeInProgress = false;
    // The first scene the boot asks for is the first one a player can use.
    engine::FrameStats::global().mark("firstSceneInteractive");
}

OneGameData& SceneManager::GetCurOneGameData() {
    // The catalogue loads in the background, so calls made before it arrives throw. Valid indices
    // run from 0 to size - 1: with 10 levels, 9 passes and 10 throws.
    if (!totalGameData) throw std::logic_error("SceneManager: the level configuration is not loaded");
    if (param.gameDataIndex < 0 || static_cast<size_t>(param.gameDataIndex) >= totalGameData->oneGameDataArray.size())
        throw std::logic_error("SceneManager: level index " + std::to_string(param.gameDataIndex) + " out of range");
    return totalGameData->oneGameDataArray[param.gameDataIndex];
}
