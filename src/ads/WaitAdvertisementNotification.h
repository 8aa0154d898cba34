#pragma once
// The global popup shown while a rewarded video is still loading. Confirm
// only dismisses it (the request keeps waiting); cancel runs the cancel
// action (abandoning the request) and dismisses it. The ad manager closes it
// itself once the video starts or the request ends.
#include <functional>

#include "engine/binding/Binding.h"
#include "ui/TwoButtonDialog.h"

class WaitAdvertisementNotification : public TwoButtonDialog {
public:
    static constexpr const char* PrefabPath =
        "Assets/AutoBundles/Prefab/Notification/WaitAdvertisementNotification.prefab";
    static constexpr const char* ContentStr = "广告正在加载中，请确保网络正常";

    bool isDontDestroy() const override { return true; }

    // nullptr when the popup could not be shown.
    static WaitAdvertisementNotification* Show(std::function<void()> onCancel);

    static void describeFields(engine::RecordType<WaitAdvertisementNotification>& t) {
        t.setName("WaitAdvertisementNotification");
    }
};
