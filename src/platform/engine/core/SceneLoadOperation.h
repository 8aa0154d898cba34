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

class SceneLoadOperation : public std::enable_shared_from_this<SceneLoadOperation> {
public:
    // Where callbacks added after completion wait for the next frame.
    class LateCallbackQueue {
    public:
        void post(std::shared_ptr<SceneLoadOperation> operation) { operations_.push_back(std::move(operation)); }
        // Runs the callbacks posted before this call; later posts wait for the next run.
        void runPosted();

    private:
        std::vector<std::shared_ptr<SceneLoadOperation>> operations_;
    };

    explicit SceneLoadOperation(std::string address) : address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    bool isDone() const { return status_ != OperationStatus::None; }
    // 0 while waiting (then how far its preparation got), 1 when done.
    float percentComplete() const { return isDone() ? 1.0f : progress_; }
    OperationStatus status() const { return status_; }
    // The failure's message; empty otherwise.
    const std::string& error() const { return error_; }
    // The loaded scene on success, nullptr otherwise.
    Scene* result() const { return scene_.get(); }

    // Runs once when the operation finishes. Added after that, it runs in the
    // next frame's scene activation (at once for an operation no World made).
    void onCompleted(std::function<void(SceneLoadOperation&)> callback);

    // Used by the World.
    void setLateCallbackQueue(std::weak_ptr<LateCallbackQueue> queue) { lateQueue_ = std::move(queue); }
    void setProgress(float progress) { progress_ = progress; }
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
    std::weak_ptr<LateCallbackQueue> lateQueue_;
    bool latePosted_ = false;
};

}  // namespace engine
