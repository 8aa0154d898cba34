#include "startup/GameStart.h"

#include <stdexcept>

#include "ads/AdvertisementUtils.h"
#include "core/MainThreadExecuteManager.h"
#include "core/TextureCustomLoadByteItem.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "startup/LevelEntrySetting.h"
#include "ui/AudioSourceManager.h"
#include "ui/PaddingManager.h"
#include "ui/UIEffectManager.h"

void GameStart::awake() {
    Init();
    SceneManager* scenes = SceneManager::Instance.get();
    if (!scenes) return;
    // Headless runs and tests may go straight into a level.
    if (auto entry = LevelEntrySetting::Read()) {
        scenes->startRoutine(LevelEntrySetting::Enter(scenes, *entry));
        return;
    }
    scenes->ChangeScene(SceneManager::LobbyScene);
}

void GameStart::Init() {
    // 1. Multi-touch input off.
    engine::EventSystem::setMultiTouchEnabled(false);
    // 2. Grey UI material, loaded synchronously.
    Utils::Init();

    // 3. The persistent host object of the start scene.
    engine::GameObject* host = engine::GameObject::find(HostObjectName);
    if (!host) throw std::runtime_error(std::string("GameStart: no scene object named ") + HostObjectName);

    // 4. Scene manager: loads the global records, starts the level catalogue.
    host->addComponent<SceneManager>();
    // 5. User data: defaults into the save, resource recovery (needs the
    //    GlobalSetting of step 4 and the ready save of the boot).
    host->addComponent<UserDataManger>();

    // 6. Audio: the sources under "SoundManager" and the player's switches.
    AudioSourceManager::Init();
    // 7. UIEffectManager on the host: effects on "MasterCanvas".
    host->addComponent<UIEffectManager>();

    // 8. Size of decoded chapter pictures.
    if (SceneManager* scenes = SceneManager::Instance.get(); scenes && scenes->uiGlobalSetting)
        TextureCustomLoadByteItem::Init(scenes->uiGlobalSetting->chapterSize);

    // 9. The main-thread queue: records this thread before any other calls in.
    MainThreadExecuteManager::Init();
    // 10. The ad manager on the host (the fake one off the phone).
    AdvertisementUtils::Init();
    // 11. Safe-area padding of the full-screen panels.
    PaddingManager::Init();
}
