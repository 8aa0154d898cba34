#pragma once
// The global popup shown while a rewarded video is still loading. Confirm
// only dismisses it (the request keeps waiting); cancel runs the cancel
// action (abandoning the request) and dismisses it. The ad manager closes it
// itself once the video starts or the request ends.
#include <functional>

#include "engine/binding/Binding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/AutoSetTextSize.h"
#include "ui/BaseNotificationBehaviour.h"

class WaitAdvertisementNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath =
        "Assets/AutoBundles/Prefab/Notification/WaitAdvertisementNotification.prefab";
    static constexpr const char* ContentStr = "广告正在加载中，请确保网络正常";

    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<AutoSetTextSize> autoSetTextSize;
    std::function<void()> onConfirmAction;
    std::function<void()> onCancelAction;

    bool isDontDestroy() const override { return true; }

    // nullptr when the popup could not be shown.
    static WaitAdvertisementNotification* Show(std::function<void()> onCancel);

    WaitAdvertisementNotification() = default;
    // A copy takes its widgets from its own element list in awake.
    WaitAdvertisementNotification(const WaitAdvertisementNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;

    void OnConfirmBtnClick();
    void OnCancelBtnClick();

    static void describeFields(engine::RecordType<WaitAdvertisementNotification>& t) {
        t.setName("WaitAdvertisementNotification");
    }
};
