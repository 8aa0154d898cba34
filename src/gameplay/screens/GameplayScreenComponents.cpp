/*
 * Adds five screen component classes to the global registry under the module name
 * "GameplayScreens", handing the one registry to a helper that looks each name up before it adds.
 */
#include "gameplay/screens/GameplayScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "gameplay/screens/EndGameCanvas.h"
#include "gameplay/screens/GameplayHitArea.h"
#include "gameplay/screens/InGameCanvas.h"
#include "gameplay/screens/PreGameCanvas.h"
#include "gameplay/screens/TipsClickHaloFeedback.h"

namespace {

constexpr const char* GameplayScreensModuleName = "GameplayScreens";

template <class T>
void addType(engine::ComponentRegistry& registry, const char* name) {
    // T is not compared with an existing entry, so the first class registered under a name keeps
    // it.
    if (registry.find(name) == nullptr) registry.add<T>(GameplayScreensModuleName, name);
}

}  // namespace

void registerGameplayScreenComponents() {
    auto& registry = engine::ComponentRegistry::global();
    addType<PreGameCanvas>(registry, "PreGameCanvas");
    addType<InGameCanvas>(registry, "InGameCanvas");
    addType<EndGameCanvas>(registry, "EndGameCanvas");
    addType<GameplayHitArea>(registry, "GameplayHitArea");
    addType<TipsClickHaloFeedback>(registry, "TipsClickHaloFeedback");
}
