#pragma once
// Keeps its (root) object across scene loads from the moment it wakes: the
// start scene's persistent host, sound host, canvas and loading screen.
#include "engine/core/Component.h"

class DontDestroyOnLoadMarker : public engine::Component {
public:
    void awake() override;
};
