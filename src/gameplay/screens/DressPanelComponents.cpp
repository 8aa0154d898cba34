/*
 * Puts InGameDressPanel into the global component registry under its own name; a repeated call
 * finds the entry and adds nothing.
 */
#include "gameplay/screens/DressPanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"
#include "gameplay/screens/InGameDressPanel.h"

void registerDressPanelComponents() {
    if (engine::ComponentRegistry::global().find("InGameDressPanel") == nullptr)
        engine::registerComponentType<InGameDressPanel>("Gameplay", "InGameDressPanel");
}
