/*
 * Checks two users of the shared event bus. SystemStateManager turns scene-load events and pause
 * or quit notifications into static flags and callbacks, and EventBehaviour ties the listeners it
 * registers to its own enabled state and lifetime. The bus and the flags are static and outlive
 * each test's World, so tests must undo flag changes and use event names of their own. The tests
 * drive the components through the bus or the World and then read the flags, the listener counts
 * or the hit counter.
 */
#include <gtest/gtest.h>

#include "core/EventBehaviour.h"
#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "core/SystemStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

struct Screen : EventBehaviour {
    int hits = 0;
    void OnHit() { ++hits; }
};

// The counter keeps names distinct across tests sharing the one bus, so listener counts can be
// compared with exact numbers. If the first two calls pass "toggle" and "late", they return
// "toggle_sb1" and "late_sb2".
std::string uniqueName(const char* base) {
    static int n = 0;
    return std::string(base) + "_sb" + std::to_string(++n);
}

// Clears the static state on entry and on exit. Declare it before the World: locals are destroyed
// in reverse order, so the final reset comes after the World's teardown.
struct StateReset {
    StateReset() { reset(); }
    ~StateReset() { reset(); }
    static void reset() {
        SystemStateManager::isChangingScene = false;
        SystemStateManager::isQuitApplication = false;
        SystemStateManager::isApplicaitonPause = false;
        SystemStateManager::onApplicationPause = nullptr;
        SystemStateManager::onApplicationQuit = nullptr;
    }
};

}  // namespace

TEST(SystemStateManager, SceneEventsMoveTheChangingFlagUntilDestroyed) {
    StateReset guard;
    engine::World world;
    auto* host = engine::GameObject::create("DontDestroyManager");
    auto* state = host->addComponent<SystemStateManager>();
    auto& bus = EventDispatcher::Instance();

    EXPECT_TRUE(SystemStateManager::canCreateOnDestroy());
    bus.Dispatcher(PluginsEventName::BeforeSceneLoad);
    EXPECT_TRUE(SystemStateManager::isChangingScene);
    EXPECT_FALSE(SystemStateManager::canCreateOnDestroy());
    // A failed load has to clear the flag too, or canCreateOnDestroy would keep answering false
    // after the load was over.
    bus.Dispatcher("SceneLoadFailed");
    EXPECT_FALSE(SystemStateManager::isChangingScene);
    bus.Dispatcher(PluginsEventName::BeforeSceneLoad);
    bus.Dispatcher(PluginsEventName::AfterSceneLoad);
    EXPECT_FALSE(SystemStateManager::isChangingScene);

    // Compared relative to the current count, so the check holds even if something else listens to
    // this event.
    size_t before = bus.ListenerCount(PluginsEventName::BeforeSceneLoad);
    world.destroyImmediate(state);
    EXPECT_EQ(bus.ListenerCount(PluginsEventName::BeforeSceneLoad), before - 1);
    // The flag is static and would still change if a listener had survived the component, so
    // staying false shows that none did.
    bus.Dispatcher(PluginsEventName::BeforeSceneLoad);
    EXPECT_FALSE(SystemStateManager::isChangingScene);
}

TEST(SystemStateManager, QuitAndPauseNotificationsSetFlagsThenCallBack) {
    StateReset guard;
    engine::World world;
    engine::GameObject::create("Host")->addComponent<SystemStateManager>();
    std::vector<std::string> seen;
    SystemStateManager::onApplicationPause = [&](bool p) {
        // Records the argument beside the flag as the callback sees it, which proves the flag was
        // updated before the call.
        seen.push_back(std::string("pause ") + (p ? "1" : "0") + " flag " + (SystemStateManager::isApplicaitonPause ? "1" : "0"));
    };
    SystemStateManager::onApplicationQuit = [&] {
        seen.push_back(std::string("quit flag ") + (SystemStateManager::isQuitApplication ? "1" : "0"));
    };
    world.notifyPause(true);
    world.notifyPause(false);
    world.runFrame();
    world.quit();
    world.runFrame();
    // Exactly three entries: the frame run after quit must not report quitting a second time.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause 1 flag 1", "pause 0 flag 0", "quit flag 1"}));
    EXPECT_FALSE(SystemStateManager::canCreateOnDestroy());
}

TEST(EventBehaviour, DisableEnableKeepsExactlyOneCopyOnTheBus) {
    engine::World world;
    auto name = uniqueName("toggle");
    auto* screen = engine::GameObject::create("Screen")->addComponent<Screen>();
    screen->AddListener(name, EventListener::Bind(screen, &Screen::OnHit));
    auto& bus = EventDispatcher::Instance();
    EXPECT_EQ(bus.ListenerCount(name), 1u);

    screen->setEnabled(false);
    EXPECT_TRUE(screen->isDisableTrigger);
    // The listener leaves the bus but is remembered by the behaviour, since enabling below
    // restores it without another AddListener call.
    EXPECT_EQ(bus.ListenerCount(name), 0u);
    bus.Dispatcher(name);
    EXPECT_EQ(screen->hits, 0);

    screen->setEnabled(true);
    // Deactivating the object must act like disabling the component. The count goes 1, 0, 1, 0, 1
    // over both cycles; a re-enable that added without removing would give more than one hit
    // below.
    screen->gameObject()->setActive(false);
    screen->gameObject()->setActive(true);
    EXPECT_EQ(bus.ListenerCount(name), 1u);
    bus.Dispatcher(name);
    EXPECT_EQ(screen->hits, 1);
}

TEST(EventBehaviour, ListenerAddedWhileDisabledWaitsForEnable) {
    engine::World world;
    auto name = uniqueName("late");
    auto* screen = engine::GameObject::create("Screen")->addComponent<Screen>();
    screen->setEnabled(false);
    screen->AddListener(name, EventListener::Bind(screen, &Screen::OnHit));
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(name), 0u);
    screen->setEnabled(true);
    EventDispatcher::Instance().Dispatcher(name);
    EXPECT_EQ(screen->hits, 1);
}

TEST(EventBehaviour, SecondRegistrationFailsAndDestroyRemovesEverything) {
    engine::World world;
    auto name = uniqueName("dup");
    auto* screen = engine::GameObject::create("Screen")->addComponent<Screen>();
    screen->AddListener(name, EventListener::Bind(screen, &Screen::OnHit));
    try {
        // A behaviour takes one listener per event name, even when the second callable differs
        // from the first.
        screen->AddListener(name, EventListener::Make<>(screen, std::function<void()>([] {})));
        FAIL() << "second registration accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "该事件已经被注册：" + name);
    }
    // The refused registration must leave the first one working, so one dispatch gives one hit.
    EventDispatcher::Instance().Dispatcher(name);
    EXPECT_EQ(screen->hits, 1);

    world.destroyImmediate(screen->gameObject());
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(name), 0u);
}

TEST(EventBehaviour, ResetObjForgetsListenersAndCopiesStartEmpty) {
    engine::World world;
    auto name = uniqueName("pool");
    auto* screen = engine::GameObject::create("Screen")->addComponent<Screen>();
    screen->AddListener(name, EventListener::Bind(screen, &Screen::OnHit));
    // The clone must not inherit entries, because the listener was bound to the original screen.
    auto* copy = world.instantiate(*screen->gameObject())->getComponent<Screen>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->delegateDic.empty());
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(name), 1u);

    // Here the component stays alive and enabled, so the reset itself must both empty the
    // dictionary and take the listener off the bus.
    screen->ResetObj();
    EXPECT_TRUE(screen->delegateDic.empty());
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(name), 0u);
}
