/*
 * Turns scene-load events and the World's quit and pause notifications into static flags that can
 * be read without an instance. awake subscribes to both sources and onDestroy undoes it. Quit and
 * pause set their flag first and then call the static callback, if there is one, so the callback
 * already sees the new value.
 */
#include "core/SystemStateManager.h"

#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

bool SystemStateManager::isChangingScene = false;
bool SystemStateManager::isQuitApplication = false;
bool SystemStateManager::isApplicaitonPause = false;
std::function<void(bool)> SystemStateManager::onApplicationPause;
std::function<void()> SystemStateManager::onApplicationQuit;

void SystemStateManager::awake() {
    auto& bus = EventDispatcher::Instance();
    bus.AddListener(PluginsEventName::BeforeSceneLoad, EventListener::Bind(this, &SystemStateManager::OnBeforeSceneLoad));
    bus.AddListener(PluginsEventName::AfterSceneLoad, EventListener::Bind(this, &SystemStateManager::OnSceneLoadEnded));
    // A failed load must lower the flag too; otherwise isChangingScene would stay true and
    // FrameTimerManager::update would keep returning early.
    bus.AddListener("SceneLoadFailed", EventListener::Bind(this, &SystemStateManager::OnSceneLoadEnded));
    // The lambdas hold a Ref instead of a bare pointer, so a notification that arrives after the
    // component's destruction does nothing.
    engine::Ref<SystemStateManager> self(this);
    engine::World& world = engine::World::require();
    quitListenerId_ = world.addQuitListener([self] {
        if (self) self->HandleApplicationQuit();
    });
    pauseListenerId_ = world.addPauseListener([self](bool paused) {
        if (self) self->HandleApplicationPause(paused);
    });
}

void SystemStateManager::onDestroy() {
    if (engine::World* world = gameObject()->world()) {
        world->removeListener(quitListenerId_);
        world->removeListener(pauseListenerId_);
    }
    if (!EventDispatcher::Exists()) return;
    auto& bus = EventDispatcher::Instance();
    // These bindings are built anew from the same event, object and method as in awake; a change
    // to one list must be made in the other.
    bus.RemoveListener(PluginsEventName::BeforeSceneLoad, EventListener::Bind(this, &SystemStateManager::OnBeforeSceneLoad));
    bus.RemoveListener(PluginsEventName::AfterSceneLoad, EventListener::Bind(this, &SystemStateManager::OnSceneLoadEnded));
    bus.RemoveListener("SceneLoadFailed", EventListener::Bind(this, &SystemStateManager::OnSceneLoadEnded));
}

void SystemStateManager::HandleApplicationQuit() {
    isQuitApplication = true;
    if (onApplicationQuit) onApplicationQuit();
}

void SystemStateManager::HandleApplicationPause(bool paused) {
    isApplicaitonPause = paused;
    if (onApplicationPause) onApplicationPause(paused);
}

void SystemStateManager::OnBeforeSceneLoad() { isChangingScene = true; }

void SystemStateManager::OnSceneLoadEnded() { isChangingScene = false; }
