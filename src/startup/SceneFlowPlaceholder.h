#pragma once
// The way on from a game scene whose own screen is not there yet: its button
// asks the scene manager for the next scene of the loop (lobby, pre-game,
// in-game, end-game, lobby).
#include <string>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/prefab/ObjectReference.h"
#include "engine/ui/controls/Button.h"

class SceneFlowPlaceholder : public engine::Component {
public:
    std::string nextScene;
    engine::Ref<engine::Button> nextButton;

    void awake() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    // Asks for nextScene (ignored by the scene manager while a change runs).
    void GoOn();

    static void describeFields(engine::RecordType<SceneFlowPlaceholder>& t) {
        t.setName("SceneFlowPlaceholder");
        t.required("nextScene", &SceneFlowPlaceholder::nextScene);
        t.required("nextButton", &SceneFlowPlaceholder::nextButton);
    }
};
