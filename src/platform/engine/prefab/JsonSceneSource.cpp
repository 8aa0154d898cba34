/*
 * Turns a scene address into content in two stages. read() loads the JSON document and builds its
 * roots off-scene, then returns a closure that detaches them when the scene is built. Both stages
 * share one StagedRoots object, which owns the roots until the closure takes them over.
 */
#include "engine/prefab/JsonSceneSource.h"

#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabBuilder.h"

namespace engine {

namespace {
// Roots built by read(); those never moved into a scene are destroyed with it.
struct StagedRoots {
    std::vector<Ref<GameObject>> roots;
    ~StagedRoots() {
        // Skips roots that are already gone or being destroyed, so none is destroyed twice.
        for (auto& r : roots)
            if (GameObject* o = r.get(); o && !o->isDestroying()) o->world()->destroyImmediate(o);
    }
};
}  // namespace

JsonSceneSource::JsonSceneSource(AssetCatalogue& catalogue, std::shared_ptr<SceneSource> fallback)
    : catalogue_(catalogue), fallback_(std::move(fallback)) {
    // Lets scenes nest prefab templates loaded through this same catalogue.
    registerPrefabLoader(catalogue_);
}

JsonSceneSource::JsonSceneSource() : JsonSceneSource(AssetCatalogue::global()) {}

SceneContent JsonSceneSource::read(const std::string& address) {
    if (fallback_ && !catalogue_.isKnownAddress(address)) return fallback_->read(address);
    auto handle = catalogue_.loadAsset<Json>(address);
    std::shared_ptr<Json> document = handle.waitForCompletion();
    if (handle.status() != AsyncStatus::Succeeded || !document) {
        // The message is copied out before the handle is released.
        std::string error = handle.operationException();
        handle.release();
        return SceneContent::failure(error.empty() ? "Scene not found: " + address : error);
    }
    // Shared with the closure below, so the roots are destroyed if its last copy goes away without
    // running.
    auto staged = std::make_shared<StagedRoots>();
    try {
        PrefabBuilder builder(World::require(), address, catalogue_);
        for (GameObject* r : builder.buildScene(*document)) staged->roots.emplace_back(r);
    } catch (const std::exception& e) {
        handle.release();
        return SceneContent::failure(e.what());
    }
    handle.release();
    return SceneContent::success([staged] {
        // Emptying the shared list first leaves ~StagedRoots nothing to destroy.
        auto roots = std::move(staged->roots);
        staged->roots.clear();
        for (auto& r : roots)
            if (r) r->setParent(nullptr, false);
    });
}

}  // namespace engine
