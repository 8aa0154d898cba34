#pragma once
// A scene source that decodes a scene's pictures on worker threads before
// the scene is read: prepare() queues every picture the scene, its templates
// and the records they (or their component types, declareComponentLoads)
// name, skipping pictures the catalogue holds already; the load is read once
// they are decoded, and the picture loader takes them instead of decoding on
// the main thread. What the scene did not take is dropped after it is built.
// read() is the wrapped source's.
#include <memory>

#include "engine/core/SceneSource.h"

namespace engine {

class AssetCatalogue;
class PicturePrefetch;

class PreparingSceneSource : public SceneSource {
public:
    PreparingSceneSource(std::shared_ptr<SceneSource> inner, AssetCatalogue& catalogue, PicturePrefetch& prefetch);

    std::shared_ptr<ScenePreparation> prepare(const std::string& address) override;
    SceneContent read(const std::string& address) override { return inner_->read(address); }

private:
    std::shared_ptr<SceneSource> inner_;
    AssetCatalogue& catalogue_;
    PicturePrefetch& prefetch_;
};

}  // namespace engine
