/*
 * Looks up a scene by its exact address, and a builder registered here wins over the fallback
 * source.
 */
#include "engine/core/SceneSource.h"

namespace engine {

SceneContent CodeSceneSource::read(const std::string& address) {
    auto it = scenes_.find(address);
    if (it != scenes_.end()) return SceneContent::success(it->second);
    if (fallback_) return fallback_->read(address);
    return SceneContent::failure("Scene not found: " + address);
}

}  // namespace engine
