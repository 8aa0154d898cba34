#pragma once
// Tells the player what was just granted: a Strength cell and an IQ cell
// ("+" and the amount, hidden for 0) above a content line. It grants nothing
// itself; callers grant and pass the amounts. Showing it again while open
// replaces amounts, content and action. The action runs after the popup is
// hidden, so it may open another popup.
//
// Element list: 0 cell parent (cell 0 Strength, cell 1 IQ), 1 confirm button,
// 2 content text.
#include <functional>
#include <string>
#include <vector>

#include "core/CostData.h"
#include "core/ItemType.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/BaseNotificationBehaviour.h"

class RewardNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/RewardNotification.prefab";
    static constexpr const char* AddGroupBtnName = "AddGroupBtn";

    // One cell: its icon ("Bg/LoveImage") and amount ("Bg/LoveImage/NumText").
    class RewardItemView {
    public:
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Image> iconImage;
        engine::Ref<engine::Text> numText;

        explicit RewardItemView(engine::GameObject* cell);
        // 0 hides the cell; anything else shows "+" and the number.
        void SetNum(int32_t num);
    };

    engine::Ref<engine::RectTransform> gridRect;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> contentText;
    std::vector<RewardItemView> rewardItemViewArray;
    std::function<void()> onBtnClick;

    RewardNotification() = default;
    RewardNotification(const RewardNotification& other) : BaseNotificationBehaviour(other) {}

    // Opens the popup (NotificationManager) and shows the amounts on it;
    // nullptr when the popup cannot be made.
    static RewardNotification* Open(int32_t strengthNum, int32_t iqNum, const std::string& contentStr = "",
                                    std::function<void()> onBtnClick = nullptr);

    void awake() override;

    // An empty content shows one of the UI configuration's random lines.
    void ShowNotification(int32_t strengthNum, int32_t iqNum, const std::string& contentStr,
                          std::function<void()> onBtnClick);
    void ShowNotification(ItemType itemType, int32_t addNum, const std::string& contentStr,
                          std::function<void()> onBtnClick);
    void ShowNotification(const CostData& costData, const std::string& contentStr, std::function<void()> onBtnClick);
    void OnBtnClick();

    void HideAddGroupButton();
    // Hides the first "AddGroupBtn" on every branch below `root` (depth first).
    static void HideAddGroupButton(engine::GameObject* root);

    // A line of the UI configuration's rewardNotificationRandomContentArray,
    // chosen uniformly; "" when there is none.
    static std::string RandomContent();

    static void describeFields(engine::RecordType<RewardNotification>& t) { t.setName("RewardNotification"); }
};
