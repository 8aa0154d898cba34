#pragma once
// A scene source that decodes a scene's pictures on worker threads before
// the scene is read: prepare() queues every picture the scene, its templates
// and the records they (or their component types, declareComponentLoads)
// name, and those picture sources add (pictures the code of a scene shows
// first but no file names, such as the current level's); the load is read
// once they are decoded, and
// the picture loader takes them instead of decoding on the main thread. What
// was not taken by the frame after the scene was built is dropped. read() is
// the wrapped source's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSource.h"

namespace engine {

class AssetCatalogue;
class PicturePrefetch;

class PreparingSceneSource : public SceneSource {
public:
    PreparingSceneSource(std::shared_ptr<SceneSource> inner, AssetCatalogue& catalogue, PicturePrefetch& prefetch);

    // Picture addresses to prepare for a scene, beside those its files name.
    using PictureSource = std::function<std::vector<std::string>(const std::string& scene)>;
    void addPictureSource(PictureSource source) { pictureSources_.push_back(std::move(source)); }

    std::shared_ptr<ScenePreparation> prepare(const std::string& address) override;
    SceneContent read(const std::string& address) override { return inner_->read(address); }

private:
    std::shared_ptr<SceneSource> inner_;
    AssetCatalogue& catalogue_;
    PicturePrefetch& prefetch_;
    std::vector<PictureSource> pictureSources_;
};

}  // namespace engine
