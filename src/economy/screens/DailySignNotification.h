#pragma once
// The seven-step sign-in calendar: each local calendar day the next unclaimed
// step can be claimed once, in order; missed days cost nothing; after the
// seventh step nothing is claimable any more. Rewards are fixed rewards of
// the economy policy (capped at 9999).
//
// Element list of the popup: 0 grid, 1 second claim button, 2 claim button,
// 3 claim button label. Element list of a cell: 0 index text, 1 icon,
// 2 claimed stamp, 3 amount text, 4 make-up area.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/AssetLoadItem.h"
#include "economy/DailySignData.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/BaseNotificationBehaviour.h"
#include "ui/GridLayoutGroupInit.h"
#include "ui/IGridLayoutGroupItemInit.h"

struct LocalDateTime;

class DailySignNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/DailySignNotification.prefab";
    static constexpr const char* IQIconAddress = "Assets/AutoBundles/Pictures/Atlas/DailySign/index_cb_icon.png";
    static constexpr const char* StrengthIconAddress = "Assets/AutoBundles/Pictures/Atlas/DailySign/index_ax_icon.png";
    static constexpr const char* ClaimLabel = "领 取";
    static constexpr const char* CloseLabel = "关 闭";
    static constexpr const char* CapReachedText = "固定赠送资源已达9999上限";

    // The rules of the calendar over the stored keys (main thread).
    class Progress {
    public:
        static constexpr int RewardDayCount = 7;
        using Handler = std::function<void()>;

        // yyyymmdd of the local date.
        static int32_t GetDayKey(const LocalDateTime& time);
        static int32_t TodayKey();
        // The smallest step in 0 .. max(0, rewardCount) - 1 not claimed;
        // max(0, rewardCount) when all are; values outside the range are ignored.
        static int GetNextRewardIndex(const std::optional<std::vector<int32_t>>& claimedDays, int rewardCount);
        // False without a user-data store; otherwise (after the upgrade step)
        // whether a step is left and the last claim was before today.
        static bool CanClaimToday(int rewardCount);
        // Saves of the older calendar stored day offsets since the first start
        // and no last-claim day: a sign-in today there counts as today's claim.
        static void EnsureLegacyMigration();

        // Raised after every successful claim. Returns a token for RemoveStateChanged.
        static int AddStateChanged(Handler handler);
        static void RemoveStateChanged(int token);
        static void NotifyStateChanged();

    private:
        static std::map<int, Handler>& handlers();
    };

    // One day cell.
    class DailyItemView : public IGridLayoutGroupItemInit {
    public:
        static inline std::optional<engine::Color> DefaultIndexTextColor;
        static constexpr engine::Color SetDarkColor = engine::Color::fromBytes(89, 108, 127, 115);

        engine::Ref<DailySignNotification> notification;
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Text> indexText;
        engine::Ref<engine::Image> iconImage;
        engine::Ref<engine::GameObject> signedObj;
        engine::Ref<engine::Text> numText;
        engine::Ref<engine::GameObject> counterSignObj;
        engine::Ref<engine::Image> bgImage;
        int index = 0;

        explicit DailyItemView(DailySignNotification& owner) : notification(&owner) {}
        void Init(engine::GameObject* go) override;
        void Update(const std::any& objectData, int index) override;

    private:
        void SetDark(bool dark);
    };

    engine::Ref<engine::RectTransform> gridRectTransform;
    engine::Ref<engine::Button> doubleBtn;
    engine::Ref<engine::Button> clickBtn;
    engine::Ref<engine::Text> clickBtnText;
    engine::Ref<GridLayoutGroupInit> gridLayoutGroupInit;
    AssetLoadItem assetLoadItem;
    std::shared_ptr<DailySignData> dailySignData;
    std::vector<int32_t> signAddDay;
    int nextRewardIndex = 0;
    bool canClaimToday = false;
    bool economyButtonsBound = false;

    DailySignNotification() = default;
    DailySignNotification(const DailySignNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    int StepCount() const { return dailySignData ? static_cast<int>(dailySignData->dataArray.size()) : 0; }
    bool IsClaimed(int index) const;
    void RefreshProgressState();
    bool ClaimDailyRewardByPolicy(int index);
    void BindEconomyPolicyButtons();
    void ConfigurePrimaryClaimButtonLayout();
    void OnClickBtnByPolicy();
    void Hide();

    static void describeFields(engine::RecordType<DailySignNotification>& t) { t.setName("DailySignNotification"); }

private:
    bool created_ = false;
    void SetLabel();
    void RefreshGrid();
};
