/*
 * Maps type names to component classes in two steps: each class goes into the registry under a
 * module and a type name, then some of the classes have their fields registered. The second step
 * takes no registry argument, so it does not depend on which registry was passed in.
 */
#include "startup/StartupComponents.h"

#include "core/SystemStateManager.h"
#include "engine/prefab/ComponentFields.h"
#include "startup/DontDestroyOnLoadMarker.h"
#include "startup/Driver.h"
#include "startup/GameStart.h"
#include "startup/LoadSceneForCustomBuild.h"
#include "sceneflow/LoadingNotification.h"
#include "sceneflow/LoadingProgressView.h"
#include "startup/SceneFlowPlaceholder.h"
#include "sceneflow/SceneManager.h"
#include "startup/UpdateNotification.h"
#include "core/UIElementBuilder.h"

void registerStartupComponents(engine::ComponentRegistry& registry) {
    registry.add<Driver>(StartupModuleName, "Driver");
    registry.add<SystemStateManager>(StartupModuleName, "SystemStateManager");
    registry.add<DontDestroyOnLoadMarker>(StartupModuleName, "DontDestroyOnLoadMarker");
    registry.add<UpdateNotification>(StartupModuleName, "UpdateNotification");
    registry.add<LoadingNotification>(StartupModuleName, "LoadingNotification");
    registry.add<LoadingProgressView>(StartupModuleName, "LoadingProgressView");
    registry.add<LoadSceneForCustomBuild>(StartupModuleName, "LoadSceneForCustomBuild");
    registry.add<SceneFlowPlaceholder>(StartupModuleName, "SceneFlowPlaceholder");
    registry.add<GameStart>(GameModuleName, "GameStart");
    registry.add<SceneManager>(GameModuleName, "SceneManager");
    // This name may already be registered from elsewhere, so it is added only when the lookup
    // finds nothing. The adds above make no such check.
    if (registry.find("UIElementBuilder") == nullptr) registry.add<UIElementBuilder>("UI", "UIElementBuilder");

    engine::registerComponentFields<LoadingProgressView>();
    engine::registerComponentFields<LoadSceneForCustomBuild>();
    engine::registerComponentFields<SceneFlowPlaceholder>();
    engine::registerComponentFields<UIElementBuilder>();
}
