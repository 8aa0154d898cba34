#pragma once
// The yes/no dialog: a content text that fits its frames, a confirm and a
// cancel button; each runs its action (when given) and hides the dialog.
#include <functional>
#include <string>

#include "engine/binding/Binding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/AutoSetTextSize.h"
#include "ui/BaseNotificationBehaviour.h"

class ConfirmNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/ConfirmNotification.prefab";

    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<AutoSetTextSize> autoSetTextSize;
    std::function<void()> onConfirmAction;
    std::function<void()> onCancelAction;

    bool isDontDestroy() const override { return true; }

    static ConfirmNotification* Show(const std::string& contentStr, std::function<void()> onConfirm = {},
                                     std::function<void()> onCancel = {});

    ConfirmNotification() = default;
    ConfirmNotification(const ConfirmNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;

    void OnConfirmBtnClick();
    void OnCancelBtnClick();

    static void describeFields(engine::RecordType<ConfirmNotification>& t) { t.setName("ConfirmNotification"); }
};
