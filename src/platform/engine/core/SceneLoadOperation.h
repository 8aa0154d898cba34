#pragma once
// The asynchronous result of World::loadScene: running until the scene has
// been activated (or the load failed) in a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class OperationStatus { None, Succeeded, Failed };

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string address) : address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    bool isDone() const { return status_ != OperationStatus::None; }
    // 0 while waiting, 1 when done.
    float percentComplete() const { return isDone() ? 1.0f : progress_; }
    OperationStatus status() const { return status_; }
    // The failure's message; empty otherwise.
    const std::string& error() const { return error_; }
    // The loaded scene on success, nullptr otherwise.
    Scene* result() const { return scene_.get(); }

    // Runs once when the operation finishes (at once when it already has).
    void onCompleted(std::function<void(SceneLoadOperation&)> callback);

    // Used by the World.
    void succeed(std::shared_ptr<Scene> scene);
    void fail(std::string message);

private:
    void runCallbacks();

    std::string address_;
    OperationStatus status_ = OperationStatus::None;
    float progress_ = 0;
    std::string error_;
    std::shared_ptr<Scene> scene_;
    std::vector<std::function<void(SceneLoadOperation&)>> callbacks_;
};

}  // namespace engine
