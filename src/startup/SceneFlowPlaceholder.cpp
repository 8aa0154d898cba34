/*
 * Wires a button to a scene change: awake subscribes GoOn to the click, and GoOn hands nextScene
 * to the SceneManager or logs an error when there is none.
 */
#include "startup/SceneFlowPlaceholder.h"

#include "engine/base/Log.h"
#include "engine/core/RefVisitor.h"
#include "engine/ui/controls/Button.h"
#include "sceneflow/SceneManager.h"

void SceneFlowPlaceholder::awake() {
    if (engine::Button* button = nextButton.get()) {
        // The listener holds a Ref and tests it, so a click arriving after this component is gone
        // does nothing.
        engine::Ref<SceneFlowPlaceholder> self(this);
        button->onClick().addListener([self] {
            if (self) self->GoOn();
        });
    }
}

void SceneFlowPlaceholder::visitRefs(engine::RefVisitor& visitor) { visitor(nextButton); }

void SceneFlowPlaceholder::GoOn() {
    SceneManager* scenes = SceneManager::Instance.get();
    if (!scenes) {
        engine::Log::error("SceneFlowPlaceholder: no SceneManager to go on to " + nextScene);
        return;
    }
    scenes->ChangeScene(nextScene);
}
