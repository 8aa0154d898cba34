#include "GameSetup.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/prefab/PrefabAsset.h"
#include "startup/StartupComponents.h"

namespace velmora {

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerPrefabLoader();
    registerStartupComponents();
}

void installSceneSource(engine::World& world) { world.setSceneSource(std::make_shared<engine::JsonSceneSource>()); }

std::string startSceneAddress() {
    return engine::Settings::global().getString("game.startScene", "Assets/AutoBundles/Scenes/Start.unity");
}

std::shared_ptr<engine::SceneLoadOperation> loadStartScene(engine::World& world) {
    std::string address = startSceneAddress();
    auto op = world.loadScene(address);
    op->onCompleted([address](engine::SceneLoadOperation& done) {
        if (done.status() == engine::OperationStatus::Failed)
            engine::Log::error("Start scene " + address + " failed to load: " + done.error());
    });
    return op;
}

}  // namespace velmora
