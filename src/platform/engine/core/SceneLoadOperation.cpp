#include "engine/core/SceneLoadOperation.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneLoadOperation::onCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (!callback) return;
    if (isDone())
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

void SceneLoadOperation::succeed(std::shared_ptr<Scene> scene) {
    scene_ = std::move(scene);
    status_ = OperationStatus::Succeeded;
    runCallbacks();
}

void SceneLoadOperation::fail(std::string message) {
    error_ = std::move(message);
    status_ = OperationStatus::Failed;
    runCallbacks();
}

void SceneLoadOperation::runCallbacks() {
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) {
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Log::error(std::string("Exception in scene load callback: ") + e.what());
        }
    }
}

}  // namespace engine
