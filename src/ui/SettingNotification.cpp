/*
 * Runs a dialog whose switches flip values between 0 and 1 in the user data. awake finds the
 * controls, builds one ItemView per entry of SwitchKeys and wires the clicks. A click goes through
 * OnSwitchClick, which stores the new value, refreshes the volume and redraws that switch's mark.
 * The marks hold no state of their own: Refresh asks isCloseFunc each time.
 */
#include "ui/SettingNotification.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/NotificationManager.h"
#include "core/UIElementBuilder.h"

namespace {

// Without user data a switch reads as 1, so it is drawn as on.
int32_t switchValue(UserDataKey key) {
    UserDataManger* userData = UserDataManger::Instance.get();
    return userData ? userData->GetKey<int32_t>(key, "") : 1;
}

}  // namespace

SettingNotification::ItemView::ItemView(engine::GameObject* itemObj, std::function<void()> click,
                                        std::function<bool()> isClose)
    : clickAction(std::move(click)), isCloseFunc(std::move(isClose)) {
    engine::GameObject* buttonObj = itemObj ? itemObj->child(0) : nullptr;
    if (buttonObj) {
        button = buttonObj->getComponent<engine::Button>();
        closeImageObj = buttonObj->child(0);
    }
    // The listener captures this, so the view must keep its address while the button can be
    // clicked. It reads clickAction at click time, which lets awake assign the action after
    // construction.
    if (button) button->onClick().addListener([this] {
        if (clickAction) clickAction();
    });
}

void SettingNotification::ItemView::Refresh() {
    // A view without isCloseFunc counts as on and hides its mark.
    if (closeImageObj) closeImageObj->setActive(isCloseFunc && isCloseFunc());
}

SettingNotification* SettingNotification::Show() {
    auto* popup = NotificationManager::ShowNotification<SettingNotification>(PrefabPath);
    // A reused popup does not pass through awake again, so its marks are brought up to date here.
    if (popup) popup->RefreshItems();
    return popup;
}

void SettingNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        titleText = elements->GetComponentAt<engine::Text>(0);
        if (engine::GameObject* grid = elements->Get(1)) itemGridRectTransform = grid->rectTransform();
        confirmBtn = elements->GetComponentAt<engine::Button>(2);
        closeBtn = elements->GetComponentAt<engine::Button>(3);
        // The builder serves only these lookups and is destroyed at once, so any further element
        // has to be fetched above this line.
        engine::destroyImmediate(elements);
    }
    engine::GameObject* grid = itemGridRectTransform ? itemGridRectTransform->gameObject() : nullptr;
    for (size_t i = 0; i < SwitchKeys.size(); ++i) {
        const UserDataKey key = SwitchKeys[i];
        // Grid child i belongs to SwitchKeys[i], so the template's order must match the array. A
        // missing child still yields a view, just without button or mark.
        auto item = std::make_unique<ItemView>(grid ? grid->child(i) : nullptr, nullptr,
                                               [key] { return switchValue(key) == 0; });
        ItemView* raw = item.get();
        // Set after construction because the action needs the view's own pointer. That pointer
        // survives growth of the array, which moves the unique_ptr and not the view.
        item->clickAction = [this, key, raw] { OnSwitchClick(key, *raw); };
        itemViewArray.push_back(std::move(item));
    }
    if (confirmBtn) confirmBtn->onClick().addListener([this] { OnConfirmBtnClick(); });
    if (closeBtn) closeBtn->onClick().addListener([this] { OnCloseBtnClick(); });
    RefreshItems();
}

void SettingNotification::RefreshItems() {
    for (auto& item : itemViewArray) item->Refresh();
}

void SettingNotification::OnSwitchClick(UserDataKey key, ItemView& item) {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) {
        engine::Log::error("SettingNotification: no user data to switch " + UserDataKeyName(key));
        return;
    }
    // Turns 1 into 0 and 0 into 1, which relies on the stored value being one of the two.
    const int32_t now = 1 - userData->GetKey<int32_t>(key, "");
    userData->SetKey<int32_t>(key, now, "");
    AudioSourceManager::RefreshVolume();
    // The click sounds only when a switch goes on, and after the volume refresh.
    if (now != 0) AudioSourceManagerEasy::PlayUISound_BtnClick();
    item.Refresh();
}

void SettingNotification::OnConfirmBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // Hidden before the scene check, so the dialog closes in the lobby too, where confirming does
    // nothing more.
    gameObject()->setActive(false);
    engine::World* world = gameObject()->world();
    engine::Scene* active = world ? world->activeScene() : nullptr;
    // With no world or active scene the test fails and the change to the lobby still goes ahead.
    if (active && active->name() == LobbySceneName) return;
    if (SceneManager::Instance) SceneManager::Instance->ChangeScene(SceneManager::LobbyScene);
}

void SettingNotification::OnCloseBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // Deactivated rather than destroyed, so the views and listeners built in awake remain for the
    // next showing.
    gameObject()->setActive(false);
}
