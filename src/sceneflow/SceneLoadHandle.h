#pragma once
// What the loading screen reads from a running scene load: done, progress,
// outcome and error. The engine's SceneLoadOperation is adapted by
// SceneLoadHandle::Of; tests can drive their own.
#include <memory>
#include <string>

namespace engine {
class SceneLoadOperation;
}

class SceneLoadHandle {
public:
    virtual ~SceneLoadHandle() = default;
    virtual bool isDone() const = 0;
    virtual float percentComplete() const = 0;
    virtual bool succeeded() const = 0;
    // The failure's message; empty when there is none.
    virtual std::string error() const = 0;
    // Lets go of a failed operation (nothing to free for engine scene loads).
    virtual void release() {}

    static std::shared_ptr<SceneLoadHandle> Of(std::shared_ptr<engine::SceneLoadOperation> operation);
};
