/*
 * Opens, closes and reopens popups by their template address through NotificationManager and
 * checks its bookkeeping. An address has at most one live popup, held either in sceneDic, which is
 * emptied on a scene change, or in globalDic, which survives it. The kind is remembered in
 * isDontDestroyDic, and templates of global popups are also pinned in permanentPrefabPaths. The
 * tests follow a popup through these tables, including requests that fail halfway and must leave
 * no entry behind.
 */
#include "PopupFixture.h"

#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSource.h"
#include "persistence/SaveErrors.h"
#include "ui/ConfirmNotification.h"
#include "ui/SettingNotification.h"

using namespace popuptest;

TEST_F(PopupTest, SameAddressTwiceGivesTheSameInstanceDrawnAboveTheOthers) {
    INotification* first = NotificationManager::ShowNotification(ConfirmNotification::PrefabPath);
    auto* confirm = dynamic_cast<ConfirmNotification*>(first);
    ASSERT_NE(confirm, nullptr);
    auto* setting = NotificationManager::ShowNotification<SettingNotification>(SettingNotification::PrefabPath);
    ASSERT_NE(setting, nullptr);
    // Later children are drawn over earlier ones, so the last child is the popup on top.
    EXPECT_EQ(layer_->children().back(), setting->gameObject());

    INotification* again = NotificationManager::ShowNotification(ConfirmNotification::PrefabPath);
    EXPECT_EQ(again, first);
    // Still two children: the second request moved the existing popup to the end instead of adding
    // a copy.
    EXPECT_EQ(layer_->childCount(), 2u);
    EXPECT_EQ(layer_->children().back(), confirm->gameObject());
    EXPECT_TRUE(confirm->gameObject()->activeSelf());
    // The element lists are gone once the popups have read them.
    EXPECT_EQ(confirm->gameObject()->getComponent<UIElementBuilder>(), nullptr);

    // A hidden popup comes back, still the same object.
    NotificationManager::CloseNotification(ConfirmNotification::PrefabPath);
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(NotificationManager::ShowNotification(ConfirmNotification::PrefabPath), first);
    EXPECT_TRUE(confirm->gameObject()->activeSelf());
    // The lookup succeeds with an address written entirely in lower case.
    EXPECT_TRUE(NotificationManager::instance()->permanentPrefabPaths.count(
        "assets/autobundles/prefab/notification/confirmnotification.prefab"));
}

TEST_F(PopupTest, SceneChangeDestroysScenePopupsAndKeepsGlobalOnesWithTheirState) {
    // The text serves as a marker: finding it after the scene change proves that the popup was
    // kept, not rebuilt.
    auto* confirm = ConfirmNotification::Show("留下来的文字");
    ASSERT_NE(confirm, nullptr);
    // Held through a Ref, which turns false once the component is destroyed. A raw pointer could
    // not be tested after the scene change.
    engine::Ref<engine::Component> scenePopup =
        dynamic_cast<engine::Component*>(NotificationManager::ShowNotification(ScenePopupPath));
    ASSERT_TRUE(scenePopup);
    NotificationManager* manager = NotificationManager::instance();
    EXPECT_EQ(manager->sceneDic.size(), 1u);
    EXPECT_EQ(manager->globalDic.size(), 1u);
    EXPECT_FALSE(manager->isDontDestroyDic.at(ScenePopupPath));
    // Scene popups are not pinned by the permanent loader.
    EXPECT_EQ(manager->permanentPrefabPaths.count(ScenePopupPath), 0u);

    auto scenes = std::make_shared<engine::CodeSceneSource>();
    // A scene built in code, so the load needs no scene file.
    scenes->add("Assets/AutoBundles/Scenes/Next.unity", [] { engine::GameObject::create("NextRoot"); });
    app_->world().setSceneSource(scenes);
    // The test announces the scene change itself before loading, which gives the manager its
    // chance to clear the scene popups.
    EventDispatcher::Instance().Dispatcher(PluginsEventName::BeforeSceneLoad);
    app_->world().loadScene("Assets/AutoBundles/Scenes/Next.unity");
    run(0.1);
    // Makes sure that the new scene was really loaded, as the checks below would mean little
    // otherwise.
    ASSERT_NE(engine::GameObject::find("NextRoot"), nullptr);

    EXPECT_FALSE(scenePopup);
    EXPECT_TRUE(manager->sceneDic.empty());
    // The popup is gone, but the manager still knows which kind the address belongs to.
    EXPECT_EQ(manager->isDontDestroyDic.count(ScenePopupPath), 1u);
    INotification* reopened = NotificationManager::ShowNotification(ScenePopupPath);
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(dynamic_cast<engine::Component*>(reopened), nullptr);
    EXPECT_EQ(manager->sceneDic.size(), 1u);

    // Shown by address and not through Show(), so no new text is passed in and the old one must
    // still be there.
    auto* kept = NotificationManager::ShowNotification<ConfirmNotification>(ConfirmNotification::PrefabPath);
    EXPECT_EQ(kept, confirm);
    EXPECT_EQ(kept->contentText->text(), "留下来的文字");
}

TEST_F(PopupTest, TemplateWithoutPopupComponentIsRefusedAndLeavesNothing) {
    // Tried twice because the first failure must not be remembered: the second request has to fail
    // with the same message and not find a leftover entry.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            NotificationManager::ShowNotification(NotAPopupPath);
            FAIL() << "expected an error";
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(std::string(e.what()), "Notification prefab does not implement INotification: " + NotAPopupPath);
        }
        // The copy made to inspect the template has been removed again.
        EXPECT_EQ(layer_->childCount(), 0u);
        EXPECT_EQ(NotificationManager::instance()->isDontDestroyDic.count(NotAPopupPath), 0u);
    }
}

TEST_F(PopupTest, GlobalTemplateThatCannotBePinnedIsRefusedAndTriedAgainLater) {
    // A static flag, so it outlasts the popup and has to be set back before the retry below.
    TestUnpinnablePopup::failPin = true;
    try {
        NotificationManager::ShowNotification(UnpinnablePopupPath);
        FAIL() << "expected an error";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to pin global notification prefab: " + UnpinnablePopupPath);
    }
    NotificationManager* manager = NotificationManager::instance();
    EXPECT_EQ(layer_->childCount(), 0u);  // the copy is gone
    // A failed pin leaves none of the three tables with an entry, so the address counts as never
    // requested.
    EXPECT_EQ(manager->permanentPrefabPaths.count(UnpinnablePopupPath), 0u);
    EXPECT_EQ(manager->isDontDestroyDic.count(UnpinnablePopupPath), 0u);
    EXPECT_TRUE(manager->globalDic.empty());

    // Once the template loads again, the next request makes and pins the popup.
    TestUnpinnablePopup::failPin = false;
    // Clears the test controls of the global catalogue, so that the template can be loaded again.
    engine::AssetCatalogue::global().clearTestControls();
    INotification* popup = NotificationManager::ShowNotification(UnpinnablePopupPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(layer_->childCount(), 1u);
    // The retry completes all the steps: the template is pinned, the address is marked as global,
    // and the popup is stored.
    EXPECT_EQ(manager->permanentPrefabPaths.count(UnpinnablePopupPath), 1u);
    EXPECT_TRUE(manager->isDontDestroyDic.at(UnpinnablePopupPath));
    EXPECT_EQ(manager->globalDic.size(), 1u);
}

TEST_F(PopupTest, CloseOfUnknownOrDestroyedAddressDoesNothing) {
    // An address that was never shown; the call must return without throwing.
    NotificationManager::CloseNotification("Assets/AutoBundles/Prefab/Notification/Nothing.prefab");
    INotification* popup = NotificationManager::ShowNotification(ScenePopupPath);
    ASSERT_NE(popup, nullptr);
    // Calls the scene change handler directly, without an event or a new scene. The address stays
    // familiar to the manager while its popup is gone.
    NotificationManager::instance()->BeforeSceneLoad();
    frame();
    NotificationManager::CloseNotification(ScenePopupPath);
    EXPECT_EQ(NotificationManager::instance()->Find(ScenePopupPath), nullptr);
}

TEST_F(PopupTest, EveryShowingOfAHiddenPopupPlaysTheWindowSoundOnce) {
    const std::string window = "window";
    ConfirmNotification::Show("一");
    // The first showing plays one sound.
    EXPECT_EQ(uiSounds(), std::vector<std::string>{window});
    ConfirmNotification::Show("二");  // already visible: no new sound
    EXPECT_EQ(uiSoundCount(), 1u);
    NotificationManager::CloseNotification(ConfirmNotification::PrefabPath);
    // The popup was hidden just before, so this showing counts as a new one and adds the second
    // sound.
    ConfirmNotification::Show("三");
    EXPECT_EQ(uiSounds(), (std::vector<std::string>{window, window}));
}

TEST_F(PopupTest, MissingPopupLayerIsAClearError) {
    // Removes the parent that popups are placed under before the manager is asked for one.
    engine::destroyImmediate(layer_);
    try {
        NotificationManager::ShowNotification(ConfirmNotification::PrefabPath);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // Searches for part of the message only, so the rest of its wording is left open.
        EXPECT_NE(std::string(e.what()).find("No popup layer MasterCanvas/Notification"), std::string::npos);
    }
}
