#pragma once
// The yes/no dialog: a content text that fits its frames, a confirm and a
// cancel button; each runs its action (when given) and hides the dialog.
#include <functional>
#include <string>

#include "engine/binding/Binding.h"
#include "ui/TwoButtonDialog.h"

class ConfirmNotification : public TwoButtonDialog {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/ConfirmNotification.prefab";

    bool isDontDestroy() const override { return true; }

    static ConfirmNotification* Show(const std::string& contentStr, std::function<void()> onConfirm = {},
                                     std::function<void()> onCancel = {});

    static void describeFields(engine::RecordType<ConfirmNotification>& t) { t.setName("ConfirmNotification"); }
};
