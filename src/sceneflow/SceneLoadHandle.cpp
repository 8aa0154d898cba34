/*
 * Adapts an engine scene load to the interface the loading screen polls; a null operation reads as
 * finished but not succeeded, so polling ends in the failure path instead of waiting forever.
 */
#include "sceneflow/SceneLoadHandle.h"

#include "engine/core/SceneLoadOperation.h"

namespace {

class EngineSceneLoad : public SceneLoadHandle {
public:
    explicit EngineSceneLoad(std::shared_ptr<engine::SceneLoadOperation> op) : op_(std::move(op)) {}
    bool isDone() const override { return !op_ || op_->isDone(); }
    float percentComplete() const override { return op_ ? op_->percentComplete() : 1.0f; }
    bool succeeded() const override { return op_ && op_->status() == engine::OperationStatus::Succeeded; }
    std::string error() const override { return op_ ? op_->error() : std::string("no scene load operation"); }
    // From here on error returns the fixed text, so the real message must be read first.
    void release() override { op_.reset(); }

private:
    std::shared_ptr<engine::SceneLoadOperation> op_;
};

}  // namespace

std::shared_ptr<SceneLoadHandle> SceneLoadHandle::Of(std::shared_ptr<engine::SceneLoadOperation> operation) {
    return std::make_shared<EngineSceneLoad>(std::move(operation));
}
