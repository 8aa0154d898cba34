#pragma once
// Drives an operation that is not a file load (e.g. a scene load built on
// other loads) so that it has the same handles, callbacks and release rules.
//
//   auto [handle, source] = catalogue.createOperation<Scene>("Assets/.../Lobby.unity");
//   source.setCompleteNow([=] { ...finish synchronously... });   // for waitForCompletion
//   ... later, e.g. in a frame hook: source.setProgress(0.5f); source.succeed(scene);
#include <memory>
#include <string>

#include "engine/assets/AsyncOperationState.h"

namespace engine {

template <class T>
class AsyncOperationSource {
public:
    AsyncOperationSource() = default;
    explicit AsyncOperationSource(std::shared_ptr<AsyncOperationState> state) : state_(std::move(state)) {}

    bool isDone() const { return state_->isDone(); }
    // False once every handle has been released (nobody waits any more).
    bool wanted() const { return !state_->unloaded(); }
    void setProgress(float p) { state_->setProgress(p); }
    // Completion callbacks run inside these calls.
    void succeed(std::shared_ptr<T> result) { state_->succeed(std::move(result)); }
    void fail(std::string message, std::exception_ptr exception = nullptr) {
        state_->fail(std::move(message), exception);
    }
    // Called by waitForCompletion; must finish the operation (succeed/fail).
    void setCompleteNow(std::function<void()> fn) { state_->setCompleteNow(std::move(fn)); }
    // Called once when the last handle is released.
    void setOnUnload(std::function<void()> fn) { state_->setOnUnload(std::move(fn)); }
    const std::shared_ptr<AsyncOperationState>& state() const { return state_; }

private:
    std::shared_ptr<AsyncOperationState> state_;
};

}  // namespace engine
