#pragma once
// The invitation to the players' chat group: the group number as digit
// pictures; confirm copies the number to the clipboard and says so.
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/Button.h"
#include "ui/BaseNotificationBehaviour.h"
#include "ui/ImageNumEasy.h"

class AddQQGroupNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/AddQQGroupNotification.prefab";
    static constexpr const char* CopiedMessage = "已经添加到剪贴板";

    engine::Ref<engine::GameObject> numGridObj;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<ImageNumEasy> imageNumEasy;

    bool isDontDestroy() const override { return true; }

    AddQQGroupNotification() = default;
    AddQQGroupNotification(const AddQQGroupNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;
    void OnConfirmBtnClick();

    // qqGroup of UIGlobalSetting (0 without the record).
    static int64_t QQGroup();

    static void describeFields(engine::RecordType<AddQQGroupNotification>& t) { t.setName("AddQQGroupNotification"); }
};
