/*
 * Checks how SingletonManager creates, reuses and drops one component per type in each of two
 * containers: a persistent one and one tied to the active scene. A request looks for an existing
 * component, otherwise adds one to the container and runs its Init if it has one. The containers
 * and the scene dictionary are static, so they must follow the life of the current World; each
 * test therefore makes its own World before asking for anything.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/SingletonManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/World.h"

namespace {

// The static count covers every instance, while initCalls belongs to one object, so the tests can
// tell a second Init from a second instance.
struct CountingManager : engine::Component, ISingleton {
    static int inits;
    int initCalls = 0;
    void Init() override {
        ++inits;
        ++initCalls;
    }
};
int CountingManager::inits = 0;

// Has no ISingleton part and so no Init; it must be created all the same.
struct PlainManager : engine::Component {};

// Init throws while `failing` is set.
struct FailingManager : engine::Component, ISingleton {
    // Static, because the test has to choose the outcome before the instance exists.
    static inline bool failing = true;
    static inline int inits = 0;
    bool ready = false;
    void Init() override {
        // Counted before the throw, so failed attempts are included.
        ++inits;
        if (failing) throw std::runtime_error("no configuration yet");
        ready = true;
    }
};

std::shared_ptr<engine::CodeSceneSource> twoScenes() {
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("A", [] { engine::GameObject::create("InA"); });
    source->add("B", [] { engine::GameObject::create("InB"); });
    return source;
}

}  // namespace

TEST(SingletonManager, CreatesOncePerTypeAndCallsInitOnce) {
    engine::World world;
    // The count outlives a World, so it starts from zero here.
    CountingManager::inits = 0;
    auto* a = SingletonManager::GetInstance<CountingManager>(true);
    auto* b = SingletonManager::GetInstance<CountingManager>(true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(CountingManager::inits, 1);
    EXPECT_EQ(a->gameObject()->name(), "DontDestroySingletonManager");
    EXPECT_EQ(a->gameObject()->scene(), world.persistentScene());

    // The flag selects the container, so the same type has a second, separate instance in the
    // scene, and Init runs once for each.
    auto* scoped = SingletonManager::GetInstance<CountingManager>(false);
    ASSERT_NE(scoped, nullptr);
    EXPECT_NE(scoped, a);
    EXPECT_EQ(scoped->gameObject()->name(), "SceneSingletonManager");
    EXPECT_NE(scoped->gameObject()->getComponent<SingletonManager::SceneDestroyBehaviour>(), nullptr);
    EXPECT_EQ(CountingManager::inits, 2);
    EXPECT_NE(SingletonManager::GetInstance<PlainManager>(false), nullptr);
}

TEST(SingletonManager, SceneContainerIsRecreatedAfterItsSceneIsReplaced) {
    engine::World world;
    world.setSceneSource(twoScenes());
    world.loadScene("A");
    world.runFrame();
    CountingManager::inits = 0;
    auto* first = SingletonManager::GetInstance<CountingManager>(false);
    auto* persistent = SingletonManager::GetInstance<PlainManager>(true);
    // Marks the old object: the replacement must report 1, the result of its own Init, and not 7.
    first->initCalls = 7;
    engine::Ref<CountingManager> firstRef(first);

    world.loadScene("B");
    world.runFrame();
    EXPECT_FALSE(firstRef);
    // The static reference and the dictionary are cleared with the scene; a leftover entry would
    // hand out a destroyed component.
    EXPECT_FALSE(SingletonManager::sceneSingletonManager);
    EXPECT_TRUE(SingletonManager::sceneSingletonManagerDic.empty());

    auto* fresh = SingletonManager::GetInstance<CountingManager>(false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->initCalls, 1);
    // One Init in scene A and one in scene B.
    EXPECT_EQ(CountingManager::inits, 2);
    EXPECT_EQ(fresh->gameObject()->scene(), world.activeScene());
    // The persistent manager is the same object across the scene change.
    EXPECT_EQ(SingletonManager::GetInstance<PlainManager>(true), persistent);
}

TEST(SingletonManager, DestroyedManagerIsReplacedOnTheSameContainer) {
    engine::World world;
    auto* first = SingletonManager::GetInstance<PlainManager>(true);
    // The host is fetched first, because the manager pointer is no longer usable once it is
    // destroyed.
    engine::GameObject* host = first->gameObject();
    world.destroyImmediate(first);
    auto* second = SingletonManager::GetInstance<PlainManager>(true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject(), host);
}

// A manager whose Init failed is not kept half made: the failure reaches the
// caller, the component is gone, and the next request makes and inits a new one.
TEST(SingletonManager, ManagerWhoseInitThrowsIsNotKept) {
    engine::World world;
    for (bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "persistent" : "scene");
        FailingManager::failing = true;
        FailingManager::inits = 0;
        EXPECT_THROW(SingletonManager::GetInstance<FailingManager>(persistent), std::runtime_error);
        // The second request runs Init again and fails again, which gives the count of 2. A
        // component kept from the first attempt would have been returned without an exception.
        EXPECT_THROW(SingletonManager::GetInstance<FailingManager>(persistent), std::runtime_error);
        EXPECT_EQ(FailingManager::inits, 2);
        engine::GameObject* container = persistent ? SingletonManager::dontDestroySingletonManager.get()
                                                   : SingletonManager::sceneSingletonManager.get();
        // The container survives the failure; only the half-made component is removed from it.
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->getComponent<FailingManager>(), nullptr);

        FailingManager::failing = false;
        FailingManager* manager = SingletonManager::GetInstance<FailingManager>(persistent);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->ready);
        // Two failed attempts and the one that succeeded. The request after it returns the same
        // manager.
        EXPECT_EQ(FailingManager::inits, 3);
        EXPECT_EQ(SingletonManager::GetInstance<FailingManager>(persistent), manager);
    }
}

TEST(SingletonManager, NothingIsRecreatedOnceThePersistentContainerIsGone) {
    engine::World world;
    ASSERT_NE(SingletonManager::GetInstance<PlainManager>(true), nullptr);
    world.destroyImmediate(SingletonManager::dontDestroySingletonManager.get());
    EXPECT_EQ(SingletonManager::GetInstance<PlainManager>(true), nullptr);
    // Losing the persistent container also stops scene managers from being created.
    EXPECT_EQ(SingletonManager::GetInstance<PlainManager>(false), nullptr);
    // The refused requests must not have left a new container object behind.
    EXPECT_EQ(engine::GameObject::findInScenes("DontDestroySingletonManager", true), nullptr);
}

TEST(SingletonManager, AskingDuringWorldTeardownGivesNullAndANewWorldStartsFresh) {
    struct AsksOnDestroy : engine::Component {
        bool* gotNull = nullptr;
        // The result goes out through a pointer, because the component no longer exists when the
        // test looks at it.
        void onDestroy() override { *gotNull = SingletonManager::GetInstance<PlainManager>(true) == nullptr; }
    };
    // Declared outside the block, so it outlives the World whose teardown writes to it.
    bool gotNull = false;
    {
        engine::World world;
        SingletonManager::GetInstance<PlainManager>(true);
        // Persistent roots are torn down after scene roots: destroy the host
        // first so the asking component sees it gone.
        auto* asker = engine::GameObject::create("Asker")->addComponent<AsksOnDestroy>();
        asker->gotNull = &gotNull;
        world.destroyImmediate(SingletonManager::dontDestroySingletonManager.get());
    }
    EXPECT_TRUE(gotNull);
    // A new World lifts the refusal, so managers can be created again.
    engine::World next;
    EXPECT_NE(SingletonManager::GetInstance<PlainManager>(true), nullptr);
}
