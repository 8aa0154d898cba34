/*
 * Loads scenes from JSON files through World::loadScene, with a JsonSceneSource reading from the
 * fixture's catalogue. A load either replaces the active scene completely or fails and leaves the
 * old one as it was, and both outcomes must give back the catalogue operations they used. The
 * tests go through the load helper, which starts an operation and runs the one frame that has to
 * finish it.
 */
#include <gtest/gtest.h>

#include "PrefabFixture.h"
#include "engine/core/Scene.h"
#include "engine/prefab/JsonSceneSource.h"

using namespace engine;
using namespace prefabtest;

namespace {

const std::string kStart = "Assets/AutoBundles/Scenes/Start.unity";
const std::string kLobby = "Assets/AutoBundles/Scenes/Lobby.unity";

class JsonSceneSourceTest : public PrefabFixture {
protected:
    // The base fixture has already built the world and the catalogue when this body runs, so both
    // can be used here.
    JsonSceneSourceTest() { world.setSceneSource(std::make_shared<JsonSceneSource>(catalogue)); }

    std::shared_ptr<SceneLoadOperation> load(const std::string& address) {
        // Asking for a scene only starts the operation; the frame that follows carries it out.
        // Success is left to the caller to check, because a failed load is done as well.
        auto op = world.loadScene(address);
        world.runFrame();
        EXPECT_TRUE(op->isDone());
        return op;
    }
};

TEST_F(JsonSceneSourceTest, LoadReplacesTheOldSceneAndNamesItAfterTheFile) {
    auto start = load(kStart);
    ASSERT_EQ(start->status(), OperationStatus::Succeeded) << start->error();
    EXPECT_EQ(world.activeScene()->name(), "Start");
    Ref<GameObject> boot(GameObject::find("Boot"));
    ASSERT_TRUE(boot);

    // Drops what Start logged, so that the front of the log is the first thing to wake in Lobby.
    events().clear();
    auto lobby = load(kLobby);
    ASSERT_EQ(lobby->status(), OperationStatus::Succeeded) << lobby->error();
    EXPECT_EQ(world.activeScene()->name(), "Lobby");
    EXPECT_FALSE(boot);
    ASSERT_EQ(world.activeScene()->rootCount(), 2u);
    GameObject* title = GameObject::find("Canvas/Dialog/Title");
    ASSERT_NE(title, nullptr);
    // A reference across roots, resolved before anything woke.
    auto* probe = GameObject::find("Manager")->getComponent<TestProbe>();
    EXPECT_EQ(probe->watched.get(), title);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().front(), "awake TestProbe Manager watching Title");
    EXPECT_EQ(catalogue.operationCount(), 0u);  // scene file and nested templates released
}

TEST_F(JsonSceneSourceTest, FailedLoadsKeepTheOldSceneAndLeaveNothingBehind) {
    ASSERT_EQ(load(kStart)->status(), OperationStatus::Succeeded);
    // Taken once, after Start is in place. Each failing load is held to the same number, so
    // objects left over from one case would also show in the next.
    size_t before = world.objectCount();
    struct Case {
        std::string address;
        std::string messagePart;
    };
    const Case cases[] = {
        {"Assets/AutoBundles/Scenes/BadRef.unity",
         "Assets/AutoBundles/Scenes/BadRef.unity: roots[0].components[0].watched: no object at path \"Canvas/Missing\""},
        {"Assets/AutoBundles/Scenes/Syntax.unity", "line 3, column"},
        {"Assets/AutoBundles/Scenes/Nowhere.unity", "Nowhere.unity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto op = load(c.address);
        EXPECT_EQ(op->status(), OperationStatus::Failed);
        EXPECT_NE(op->error().find(c.messagePart), std::string::npos) << op->error();
        EXPECT_EQ(world.activeScene()->name(), "Start");
        EXPECT_NE(GameObject::find("Boot"), nullptr);
        EXPECT_EQ(world.objectCount(), before);
        EXPECT_EQ(catalogue.operationCount(), 0u);
    }
}

TEST_F(JsonSceneSourceTest, UnknownAddressesGoToTheFallback) {
    auto code = std::make_shared<CodeSceneSource>();
    code->add("Scenes/Code", [] { GameObject::create("FromCode"); });
    // Replaces the source set by the constructor with one that has a second source behind it. The
    // last check makes sure that catalogue scenes still load when a fallback is present.
    world.setSceneSource(std::make_shared<JsonSceneSource>(catalogue, code));
    auto op = load("Scenes/Code");
    ASSERT_EQ(op->status(), OperationStatus::Succeeded) << op->error();
    EXPECT_NE(GameObject::find("FromCode"), nullptr);
    EXPECT_EQ(load(kLobby)->status(), OperationStatus::Succeeded);
}

}  // namespace
