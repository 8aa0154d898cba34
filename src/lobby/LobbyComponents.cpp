#include "lobby/LobbyComponents.h"

#include <functional>

#include "album/screens/AlbumCoverReadAhead.h"
#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"
#include "engine/ui/PicturePreload.h"
#include "economy/LobbyData.h"
#include "lobby/LobbyCanvas.h"
#include "lobby/LobbyScrollItem.h"
#include "sceneflow/SceneManager.h"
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
    // The album grid's covers start decoding as soon as a change to the lobby
    // begins (the lobby asks again when it wakes, for a first start).
    static const int owner = 0;
    static bool listening = false;
    if (!listening) {
        listening = true;
        EventDispatcher::Instance().AddListener(
            PluginsEventName::BeforeSceneLoad, EventListener::Make<>(&owner, std::function<void()>([] {
                SceneManager* scenes = SceneManager::Instance.get();
                if (scenes && scenes->requestedScene == SceneManager::LobbyScene)
                    AlbumCoverReadAhead::Queue(AlbumCoverReadAhead::CoversOfSave());
            })));
    }
}
