#include "lobby/LobbyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"
#include "lobby/LobbyCanvas.h"
#include "lobby/LobbyScrollItem.h"

void registerLobbyComponents() {
    auto& registry = engine::ComponentRegistry::global();
    if (registry.find("LobbyCanvas") == nullptr) registry.add<LobbyCanvas>("Lobby", "LobbyCanvas");
    if (registry.find("LobbyScrollItem") == nullptr) registry.add<LobbyScrollItem>("Lobby", "LobbyScrollItem");
    engine::registerComponentFields<LobbyCanvas>();
}
