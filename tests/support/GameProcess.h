#pragma once
// What a test that runs the game needs around it: the process-wide state as a
// fresh start of the program finds it, put back when the test ends, and the
// frame loop run until a scene has finished loading.
#include <memory>
#include <string>

#include "ads/AdvertisementUtils.h"
#include "core/SystemStateManager.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "persistence/LocalSaveStore.h"
#include "sceneflow/SceneManager.h"
#include "startup/DesktopQuentaBridge.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/ClickMaskEffect.h"
#include "ui/MessageNotification.h"

namespace gameprocess {

// No save store opened yet, a simulated Java bridge that lets the game play
// (the desktop's store gate), an empty asset catalogue.
inline void startFresh() {
    LocalSaveStore::ResetState();
    engine::android::JavaBridge::setCurrent(std::make_shared<engine::android::SimulatedJavaBridge>());
    DesktopQuentaBridge::InstallIfSimulated();
    engine::AssetCatalogue::global().reset();
}

// Clears what the game keeps process-wide, ends the tweens, then destroys the
// application (when there is one) and resets the catalogue and the store.
template <class App>
void endRun(std::unique_ptr<App>& app) {
    ClickMaskEffect::clickMaskEffectData.reset();
    MessageNotification::Instance = nullptr;
    AdvertisementUtils::advertisementManager = AdvertisementUtils::ManagerRef();
    AudioSourceManagerEasy::Reset();
    AudioSourceManager::Shutdown();
    engine::Tweens::clear();
    app.reset();
    engine::AssetCatalogue::global().reset();
    LocalSaveStore::ResetState();
    SystemStateManager::isChangingScene = false;
    SystemStateManager::isQuitApplication = false;
}

inline std::string sceneName(const engine::World& world) {
    return world.activeScene() ? world.activeScene()->name() : "";
}

// `name` is the active scene and no scene change is under way.
inline bool settledIn(const engine::World& world, const std::string& name) {
    const SceneManager* m = SceneManager::Instance.get();
    return sceneName(world) == name && m && !m->IsSceneChangeInProgress;
}

// Runs frames until the world has settled in `name`, at most `frames` of them.
inline bool runUntilScene(engine::World& world, const std::string& name, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (settledIn(world, name)) return true;
        world.runFrame();
    }
    return false;
}

}  // namespace gameprocess
