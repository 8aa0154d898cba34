/*
 * Registers the two puzzle panel component types in the global registry under one module name.
 */
#include "gameplay/screens/PuzzlePanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "gameplay/screens/InGamePuzzlePanel.h"
#include "gameplay/screens/UIDragItem.h"

namespace {

constexpr const char* PuzzleModuleName = "GameplayScreens";

template <class T>
void addType(engine::ComponentRegistry& registry, const char* name) {
    // An entry already under this name is kept, which lets registration run more than once.
    if (registry.find(name) == nullptr) registry.add<T>(PuzzleModuleName, name);
}

}  // namespace

void registerPuzzlePanelComponents() {
    auto& registry = engine::ComponentRegistry::global();
    addType<UIDragItem>(registry, "UIDragItem");
    addType<InGamePuzzlePanel>(registry, "InGamePuzzlePanel");
}
