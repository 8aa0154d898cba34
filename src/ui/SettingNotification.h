#pragma once
// The sound settings dialog: three on/off switches (music, sounds, character
// voice) over the user data, a confirm button that goes back to the lobby
// from any other scene, and a close button.
#include <array>
#include <functional>

#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "persistence/UserDataKey.h"
#include "ui/BaseNotificationBehaviour.h"

class SettingNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/SettingNotification.prefab";
    static constexpr const char* LobbySceneName = "Lobby";

    // One switch: its button, its "off" mark, what a click does and whether
    // the switch is off.
    class ItemView {
    public:
        engine::Ref<engine::GameObject> closeImageObj;
        engine::Ref<engine::Button> button;
        std::function<void()> clickAction;
        std::function<bool()> isCloseFunc;

        ItemView(engine::GameObject* itemObj, std::function<void()> clickAction, std::function<bool()> isCloseFunc);
        // The "off" mark shown exactly while the switch is off.
        void Refresh();
    };

    // The keys of the three grid children, in order.
    static constexpr std::array<UserDataKey, 3> SwitchKeys = {UserDataKey::BGMVolume, UserDataKey::SoundVolume,
                                                              UserDataKey::MainCharacterVolume};

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::RectTransform> itemGridRectTransform;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> closeBtn;
    std::vector<std::unique_ptr<ItemView>> itemViewArray;

    bool isDontDestroy() const override { return true; }

    static SettingNotification* Show();

    SettingNotification() = default;
    SettingNotification(const SettingNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;

    void RefreshItems();
    void OnSwitchClick(UserDataKey key, ItemView& item);
    void OnConfirmBtnClick();
    void OnCloseBtnClick();

    static void describeFields(engine::RecordType<SettingNotification>& t) { t.setName("SettingNotification"); }
};
