#pragma once
// Process-wide flags about scene changes, pausing and quitting. The component
// must sit on the persistent host object of the start scene for them to move.
#include <functional>

#include "engine/core/Component.h"

class SystemStateManager : public engine::Component {
public:
    static bool isChangingScene;
    static bool isQuitApplication;
    static bool isApplicaitonPause;
    static std::function<void(bool)> onApplicationPause;
    static std::function<void()> onApplicationQuit;

    // Whether it is still safe to create objects while something is torn down.
    static bool canCreateOnDestroy() { return !isChangingScene && !isQuitApplication; }

    void awake() override;
    void onDestroy() override;

    // The platform's notifications (reached through the World's listeners:
    // the component's own callback names are taken by the fields above).
    void HandleApplicationQuit();
    void HandleApplicationPause(bool paused);

private:
    void OnBeforeSceneLoad();
    void OnSceneLoadEnded();

    int quitListenerId_ = 0;
    int pauseListenerId_ = 0;
};
