/*
 * Checks how long the two kinds of loader live and what their end does to the references they
 * hold. Instance gives a loader in the active scene, which goes away with that scene, while
 * PermanentInstance gives one in the persistent scene that outlasts scene changes. Both load from
 * the global catalogue, so its reference counts show which loader has let go. Each test calls
 * start() first to have a lobby scene running.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/AssetLoadManager.h"
#include "core/SingletonManager.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/World.h"
#include "platform/assets/TempAssets.h"

namespace {

const std::string kLobby = "Assets/AutoBundles/Config/LobbyData/LobbyData.asset";
const std::string kPopup = "Assets/AutoBundles/Prefab/Notification/Popup.prefab";

// The managers use the global catalogue: point it at a temporary root.
class AssetLoadManagerTest : public ::testing::Test {
protected:
    // The setting is in force before the body runs, and the reset comes after the files are
    // written, so the catalogue starts over on the temporary folder.
    AssetLoadManagerTest() : root("assets.root", files.root().string()) {
        files.write("AutoBundles/Config/LobbyData/LobbyData.asset", "{\"lobby\": 1}");
        files.write("AutoBundles/Prefab/Notification/Popup.prefab", "{\"name\": \"Popup\"}");
        engine::AssetCatalogue::global().reset();
    }
    ~AssetLoadManagerTest() override {
        // The permanent loader releases at world teardown, before the catalogue is reset.
        world.reset();
        engine::AssetCatalogue::global().reset();
    }

    // Registers both scenes but loads only the lobby; a test moves on to InGame itself.
    void start() {
        auto scenes = std::make_shared<engine::CodeSceneSource>();
        scenes->add("Lobby", [] { engine::GameObject::create("LobbyRoot"); });
        scenes->add("InGame", [] { engine::GameObject::create("InGameRoot"); });
        world->setSceneSource(scenes);
        world->loadScene("Lobby");
        world->runFrame();
    }

    // root is initialised from files, so files must be declared first. Reverse destruction also
    // restores the setting before the folder object goes. The world is optional so that the
    // destructor can end it early.
    assettest::TempAssets files;
    engine::ScopedSetting root;
    std::optional<engine::World> world{std::in_place};
};

}  // namespace

TEST_F(AssetLoadManagerTest, InstancesComeFromTheSceneAndPersistentContainers) {
    start();
    AssetLoadManager* scene = AssetLoadManager::Instance();
    AssetLoadManager* permanent = AssetLoadManager::PermanentInstance();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(permanent, nullptr);
    EXPECT_NE(scene, permanent);
    EXPECT_EQ(AssetLoadManager::Instance(), scene);
    EXPECT_EQ(AssetLoadManager::PermanentInstance(), permanent);
    EXPECT_EQ(scene->gameObject()->scene(), world->activeScene());
    EXPECT_EQ(permanent->gameObject()->scene(), world->persistentScene());
}

TEST_F(AssetLoadManagerTest, SceneChangeReleasesTheSceneLoaderButNotThePermanentOne) {
    start();
    auto& catalogue = engine::AssetCatalogue::global();
    auto lobby = AssetLoadManager::Instance()->LoadAsset<engine::Json>(kLobby);
    ASSERT_TRUE(lobby);
    EXPECT_EQ((*lobby)["lobby"], 1);
    AssetLoadManager::Instance()->LoadAsset<engine::Json>(engine::AssetReference(kLobby));
    auto popup = AssetLoadManager::PermanentInstance()->LoadAsset<engine::Json>(kPopup);
    AssetLoadManager::PermanentInstance()->LoadAssets<engine::Json>(kLobby);
    // Two references come from the scene loader, by address and by AssetReference, and one from
    // the permanent loader's list load.
    EXPECT_EQ(catalogue.referenceCount(kLobby), 3);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<AssetLoadManager> oldScene(AssetLoadManager::Instance());

    world->loadScene("InGame");
    world->runFrame();

    EXPECT_FALSE(oldScene);
    EXPECT_EQ(catalogue.referenceCount(kLobby), 1);  // the permanent list load stays
    EXPECT_TRUE(catalogue.isLoaded(kPopup));
    EXPECT_EQ(catalogue.referenceCount(kPopup), 1);
    // The popup and the lobby list are still entered in the permanent loader.
    EXPECT_EQ(AssetLoadManager::PermanentInstance()->assetLoadItem.objList.size(), 2u);

    // The next scene gets a fresh, empty loader.
    AssetLoadManager* next = AssetLoadManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->assetLoadItem.objList.empty());
}

TEST_F(AssetLoadManagerTest, DestroyingTheComponentReleasesItsItem) {
    start();
    engine::GameObject* host = engine::GameObject::create("ScreenHost");
    // A loader added by hand to an object keeps its own entries, so its lifetime is that of its
    // host.
    auto* own = host->addComponent<AssetLoadManager>();
    own->LoadAsset<engine::Json>(kPopup);
    own->LoadAsset<engine::Json>(kPopup);
    EXPECT_EQ(engine::AssetCatalogue::global().referenceCount(kPopup), 2);
    // The component is destroyed within this call, so the count can be checked without running a
    // frame.
    world->destroyImmediate(host);
    EXPECT_EQ(engine::AssetCatalogue::global().referenceCount(kPopup), 0);
}
