#include "lobby/LobbyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"
#include "engine/ui/PicturePreload.h"
#include "economy/LobbyData.h"
#include "lobby/LobbyCanvas.h"
#include "lobby/LobbyScrollItem.h"
#include "ui/UiComponents.h"

void registerLobbyComponents() {
    // The lobby scene is built from the UI kit's components too.
    registerUiComponents();
    auto& registry = engine::ComponentRegistry::global();
    registry.addIfAbsent<LobbyCanvas>("Lobby", "LobbyCanvas");
    registry.addIfAbsent<LobbyScrollItem>("Lobby", "LobbyScrollItem");
    engine::registerComponentFields<LobbyCanvas>();
    // The lobby wakes with every chapter's pictures, named by its record.
    engine::declareComponentLoads("LobbyCanvas", {LobbyData::Address});
}
