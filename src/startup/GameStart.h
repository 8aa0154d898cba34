#pragma once
// The game's start component, created by type name by Driver once the
// platform and save gates have passed. When created it builds the
// persistent managers (Init) and asks for the lobby scene.
#include "engine/core/Component.h"

class GameStart : public engine::Component {
public:
    static constexpr const char* HostObjectName = "DontDestroyManager";

    void awake() override;
    // Builds the persistent managers on "DontDestroyManager", in order.
    void Init();
};
