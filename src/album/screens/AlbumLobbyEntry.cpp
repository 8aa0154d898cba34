/*
 * Opens the album grid after a scene load when the active scene is the lobby, if the setting asked
 * for it at install time.
 */
#include "album/screens/AlbumLobbyEntry.h"

#include <functional>

#include "album/screens/AlbumTotalNotification.h"
#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace AlbumLobbyEntry {

namespace {
// Only its address matters, as the owner key of the listener.
const int kOwner = 0;
}

void InstallIfRequested() {
    // Set only once the setting is found on, so a call made while it is off does not block a later
    // one.
    static bool installed = false;
    if (installed || !engine::Settings::global().getBool(Setting, false)) return;
    installed = true;
    EventDispatcher::Instance().AddListener(
        PluginsEventName::AfterSceneLoad, EventListener::Make<>(&kOwner, std::function<void()>([] {
            engine::World* world = engine::World::current();
            engine::Scene* scene = world ? world->activeScene() : nullptr;
            if (!scene || scene->name() != LobbySceneName) return;
            // A failed opening is logged here and does not reach the event dispatcher.
            try {
                AlbumTotalNotification::Open();
            } catch (const std::exception& e) {
                engine::Log::error(std::string("AlbumLobbyEntry: ") + e.what());
            }
        })));
}

}  // namespace AlbumLobbyEntry
