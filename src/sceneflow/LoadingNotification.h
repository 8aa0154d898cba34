#pragma once
// The persistent loading screen. Shows scene-loading progress (through its
// LoadingProgressView when the built-in panel exists, else its own filled
// image), reports failures with a retry, and announces the end of a load on
// the event bus ("AfterSceneLoad" / "SceneLoadFailed").
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sceneflow/SceneLoadHandle.h"

namespace engine {
class Image;
class PrefabAsset;
class SceneLoadOperation;
}  // namespace engine
class LoadingProgressView;

class LoadingNotification : public engine::Component {
public:
    static constexpr const char* ProgressPanelResource = "LoadingUI/LoadingProgressPanel";
    static constexpr const char* CaptionChildName = "Image (9)";
    static constexpr float MaxProgressWhileLoading = 0.99f;

    static engine::Ref<LoadingNotification> Instance;

    engine::Ref<engine::Image> processImage;
    std::function<void()> retry;
    std::function<void()> completed;
    engine::Ref<LoadingProgressView> ProgressView;

    LoadingNotification() = default;
    LoadingNotification(const LoadingNotification& other) : engine::Component(other) {}

    void awake() override;
    void onDestroy() override;

    void Begin(std::function<void()> retryAction, std::function<void()> completedAction);
    void SetProgress(float progress);
    void SetSceneHandle(std::shared_ptr<engine::SceneLoadOperation> operation);
    void SetSceneHandle(std::shared_ptr<SceneLoadHandle> handle);
    void ShowFailure(const std::string& error);

private:
    engine::Routine TrackSceneLoad(std::shared_ptr<SceneLoadHandle> handle);

    std::shared_ptr<engine::PrefabAsset> panelTemplate_;
};
