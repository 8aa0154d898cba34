#pragma once
// Moves on to the scene named by SceneKey (a catalogue scene address) as
// soon as it starts, replacing every loaded scene.
#include <string>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"

class LoadSceneForCustomBuild : public engine::Component {
public:
    std::string SceneKey;

    void start() override;

    static void describeFields(engine::RecordType<LoadSceneForCustomBuild>& t) {
        t.setName("LoadSceneForCustomBuild");
        t.field("SceneKey", &LoadSceneForCustomBuild::SceneKey);
    }
};
