/*
 * Tracks one scene load and delivers its outcome to callbacks. Those added before completion run
 * inside succeed or fail; later ones are stored again and the operation is posted to the queue,
 * whose next run delivers them.
 */
#include "engine/core/SceneLoadOperation.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneLoadOperation::onCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (!callback) return;
    if (!isDone()) {
        callbacks_.push_back(std::move(callback));
        return;
    }
    auto queue = lateQueue_.lock();
    if (!queue) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
    // One post covers all callbacks added before the queue runs.
    if (!latePosted_) {
        latePosted_ = true;
        queue->post(shared_from_this());
    }
}

void SceneLoadOperation::LateCallbackQueue::runPosted() {
    auto operations = std::move(operations_);
    operations_.clear();
    for (auto& op : operations) {
        // Reset before the callbacks run, so one that adds another posts the operation again.
        op->latePosted_ = false;
        op->runCallbacks();
    }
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
    // Moved out first, as a callback may add to callbacks_ during the loop.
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
