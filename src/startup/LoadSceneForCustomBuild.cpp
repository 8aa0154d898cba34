#include "startup/LoadSceneForCustomBuild.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void LoadSceneForCustomBuild::start() {
    if (SceneKey.empty()) {
        engine::Log::error("LoadSceneForCustomBuild: SceneKey is empty");
        return;
    }
    // The engine's loads activate the scene as soon as it is read.
    gameObject()->world()->loadScene(SceneKey);
}
