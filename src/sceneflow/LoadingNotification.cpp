/*
 * Runs the loading screen from the start of a scene load to its outcome. Begin stores the two
 * callbacks and shows the object, then SetSceneHandle starts a routine that polls the handle once
 * a frame. That routine ends in the completed callback and a hidden screen, or in ShowFailure,
 * which leaves the screen up. Begin has to come first, because the routine reads the callbacks it
 * stored.
 */
#include "sceneflow/LoadingNotification.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Image.h"
#include "sceneflow/LoadingProgressView.h"
#include "core/UIElementBuilder.h"

engine::Ref<LoadingNotification> LoadingNotification::Instance;

void LoadingNotification::awake() {
    Instance = this;
    engine::GameObject* self = gameObject();
    if (auto* elements = self->getComponent<UIElementBuilder>()) {
        if (engine::GameObject* first = elements->Get(0)) processImage = first->getComponent<engine::Image>();
        // The builder is destroyed only after element 0 has been read, since the image is found
        // through it.
        engine::destroyImmediate(elements);
    }
    // The fallback image shows progress as its fill (scene files cannot set
    // an image's draw type: the entry's "type" names the component).
    if (engine::Image* image = processImage.get(); image && image->type() != engine::Image::Type::Filled)
        image->setType(engine::Image::Type::Filled);

    panelTemplate_ = engine::AssetCatalogue::global().loadResource<engine::PrefabAsset>(ProgressPanelResource);
    // Without a panel ProgressView stays null, and SetProgress falls back to the fill image.
    if (!panelTemplate_) return;
    engine::GameObject* panel = panelTemplate_->instantiate(self);
    LoadingProgressView* view = panel ? panel->getComponent<LoadingProgressView>() : nullptr;
    if (!view) {
        engine::Log::error(std::string(ProgressPanelResource) + " has no LoadingProgressView");
        return;
    }
    ProgressView = view;
    // The view gets the same image and fills it itself, so SetProgress needs to feed only one of
    // the two.
    view->moon = processImage;
    engine::GameObject* captionObject = self->findChild(CaptionChildName);
    if (captionObject && captionObject->rectTransform()) view->BindCaption(captionObject->rectTransform());
}

void LoadingNotification::onDestroy() {
    // Cleared only if it still points here, so destroying an older object does not unregister a
    // newer one.
    if (Instance.get() == this) Instance = nullptr;
}

void LoadingNotification::Begin(std::function<void()> retryAction, std::function<void()> completedAction) {
    retry = std::move(retryAction);
    completed = std::move(completedAction);
    gameObject()->setActive(true);
    if (ProgressView) ProgressView->Begin();
    SetProgress(0);
}

void LoadingNotification::SetProgress(float progress) {
    if (LoadingProgressView* view = ProgressView.get()) {
        view->ShowSceneProgress(progress);
    } else if (engine::Image* image = processImage.get()) {
        image->setFillAmount(std::clamp(progress, 0.0f, 1.0f));
    }
}

void LoadingNotification::SetSceneHandle(std::shared_ptr<engine::SceneLoadOperation> operation) {
    SetSceneHandle(SceneLoadHandle::Of(std::move(operation)));
}

void LoadingNotification::SetSceneHandle(std::shared_ptr<SceneLoadHandle> handle) {
    startRoutine(TrackSceneLoad(std::move(handle)));
}

engine::Routine LoadingNotification::TrackSceneLoad(std::shared_ptr<SceneLoadHandle> handle) {
    while (!handle->isDone()) {
        // The cap keeps the display at 99% until the handle reports success, even if its own
        // progress reaches 1 earlier.
        SetProgress(std::min(handle->percentComplete(), MaxProgressWhileLoading));
        co_await engine::nextFrame();
    }
    if (handle->succeeded()) {
        SetProgress(1);
        // The callback is moved out and both members are cleared before the call, so callbacks
        // stored during the call are not wiped afterwards.
        std::function<void()> done = std::move(completed);
        completed = nullptr;
        retry = nullptr;
        if (done) done();
        gameObject()->setActive(false);
        EventDispatcher::Instance().Dispatcher(PluginsEventName::AfterSceneLoad);
        co_return;
    }
    // The message is copied before release, because an engine handle loses its operation there and
    // would then report a different error.
    std::string error = handle->error();
    if (error.empty()) error = "Scene load failed";
    handle->release();
    ShowFailure(error);
}

void LoadingNotification::ShowFailure(const std::string& error) {
    engine::Log::warning("SCENE_LOAD_FAILED " + error);
    if (LoadingProgressView* view = ProgressView.get()) view->ShowFailure(retry);
    EventDispatcher::Instance().Dispatcher("SceneLoadFailed");
}
