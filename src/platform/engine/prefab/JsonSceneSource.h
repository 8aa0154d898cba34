#pragma once
// Scenes from JSON files in the asset catalogue: {"roots": [object, ...]}
// with objects as in templates (PrefabBuilder.h). The address keeps the
// file's own name ("Assets/.../Lobby.unity"); the scene is called "Lobby".
//
//   world.setSceneSource(std::make_shared<engine::JsonSceneSource>());
//   world.loadScene("Assets/AutoBundles/Scenes/Lobby.unity");
//
// read() loads and builds the whole scene into the staging area before the
// old scene is touched, so a missing or malformed file fails the load with
// the error (file, field path, what was expected) and keeps the old scene.
// The build step moves the finished roots into the new scene, where they
// wake together.
#include <memory>

#include "engine/core/SceneSource.h"

namespace engine {

class AssetCatalogue;

class JsonSceneSource : public SceneSource {
public:
    // Addresses the catalogue does not know go to `fallback` when one is set.
    explicit JsonSceneSource(AssetCatalogue& catalogue, std::shared_ptr<SceneSource> fallback = nullptr);
    JsonSceneSource();

    SceneContent read(const std::string& address) override;

private:
    AssetCatalogue& catalogue_;
    std::shared_ptr<SceneSource> fallback_;
};

}  // namespace engine
