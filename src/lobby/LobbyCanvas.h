#pragma once
// The home screen: the level carousel with its cost badge, title and start
// button (the level start applies the lock rule and the Strength price), plus
// the widgets of the resource bar and the top-row entry buttons.
//
// Carousel: N levels make N + 2 list items; items 0 and N + 1 are empty end
// slots so that the first and last level can reach the centre; item k shows
// level k - 1. The viewport is three items wide.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemType.h"
#include "economy/LobbyData.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/SnapCarousel.h"
#include "lobby/LobbyScrollItem.h"

class LobbyCanvas : public engine::Component {
public:
    static constexpr const char* LevelItemTemplateName = "LevelItem";
    static constexpr const char* LockedLevelText = "请通关上一关卡";
    static constexpr const char* FreeText = "免费";
    static constexpr const char* StrengthShortPrefix = "体力不足，是否观看广告获得";
    static constexpr float SmoothDampRate = 0.1f;
    static constexpr const char* GroupPrefabPath = "Assets/AutoBundles/Prefab/Notification/AddQQGroupNotification.prefab";
    static constexpr const char* RedDotName = "DailySignRedDot";
    static constexpr const char* RedDotResource = "Douyin/sidebar_reward_red_dot";
    static constexpr const char* GiftCodeButtonName = "GiftCodeBtn";
    static constexpr const char* GiftCodeIconResource = "GiftCode/index_lb_icon";
    static constexpr const char* GiftCodeCaption = "礼包";
    // The sign button's pulse: up to 1.08 x and back in 0.4 s each, then 0.8 s still.
    static constexpr float PulseScale = 1.08f;
    static constexpr float PulseHalf = 0.4f;
    static constexpr float PulsePause = 0.8f;

    // The view of one carousel item object (made once per pooled object).
    class ScrollItemView {
    public:
        engine::Ref<LobbyCanvas> lobbyCanvas;
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::GameObject> levelObj;
        engine::Ref<engine::GameObject> unlockObj;
        engine::Ref<engine::Image> chapterImage;
        engine::Ref<engine::Image> titleImage;
        engine::Ref<engine::SnapCarouselItem> listItem;

        // Reads the item's widgets from its element list (then removes it).
        void Init(engine::GameObject* itemObject);
        void CustomItemViewInit(LobbyCanvas& canvas);
        // Shows the entry of item `itemIndex` (nullptr: an end slot).
        void UpdateView(const std::shared_ptr<LobbyData::Data>& entry, int itemIndex);
    };

    // Widgets, by element list position (see the screen template).
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> hurryUpBtn;
    engine::Ref<engine::Button> leftButtonBtn;
    engine::Ref<engine::Button> rightButtonBtn;
    engine::Ref<engine::Image> costImage;
    engine::Ref<engine::Text> costNumText;
    engine::Ref<engine::Button> signBtn;
    engine::Ref<engine::Image> dailySignRedDotImage;
    engine::Sequence dailySignReminderTween;
    engine::Vector3 dailySignButtonBaseScale{1, 1, 1};
    engine::Ref<engine::Text> strengthText;
    engine::Ref<engine::GameObject> strengthFullTextObj;
    engine::Ref<engine::Text> iqBalanceText;
    engine::Ref<engine::Image> iqBalanceIcon;
    engine::Ref<engine::Button> strengthPlayBtn;
    engine::Ref<engine::Button> iqPlayBtn;
    engine::Ref<engine::Text> strengthAddNumText;
    engine::Ref<engine::Text> iqAddNumText;
    engine::Ref<engine::GameObject> strengthImageObj;
    engine::Ref<engine::GameObject> iqImageObj;
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::Button> addGroupBtn;
    engine::Ref<engine::Button> albumBtn;
    engine::Ref<engine::Button> giftCodeBtn;
    bool resourceEconomyButtonsFinalized = false;
    engine::Ref<engine::Text> titleText;

    engine::Ref<engine::SnapCarousel> snapList;
    float viewPortWidth = 0;
    float levelItemWidth = 0;
    std::shared_ptr<LobbyData> lobbyData;
    std::vector<std::shared_ptr<LobbyData::Data>> scrollViewDataArray;
    int32_t curLevel = 0;
    std::shared_ptr<LobbyScrollItem::LobbyScrollItemData> lobbyScrollItemData;
    // Chapter and title pictures per level, loaded when the screen is made.
    std::vector<std::shared_ptr<engine::AssetCatalogue::List<engine::Sprite>>> chapterSprites_;
    std::vector<std::shared_ptr<engine::AssetCatalogue::List<engine::Sprite>>> titleSprites_;

    LobbyCanvas() = default;
    // A copy is a fresh screen: it reads its own widgets when it wakes.
    LobbyCanvas(const LobbyCanvas& other) : engine::Component(other) {}

    std::string typeName() const override { return "LobbyCanvas"; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    // Number of levels (N).
    int LevelCount() const;
    // Level index of the snapped item (item index - 1; -1 before the list exists).
    int SnappedLevelIndex() const;

    void BindResourceEconomyButtons();
    void OnStartBtnByPolicy();
    void OnLeftBtnClick();
    void OnRightBtnClick();
    engine::GameObject* GetItemIndex(engine::SnapCarousel& list, int index);
    void OnSnapNearestChanged(engine::SnapCarousel& list, engine::SnapCarouselItem& item);
    // The cost badge of the focused level ("免费" or the icon and "-" cost).
    void UpdateResourceEconomySurface();

    // The advert offer for Strength (also used when the start button finds
    // too little Strength): a successful advert grants 20 Strength.
    void ShowStrengthAdConfirmation(const std::string& content);
    void OnStrengthAdBtnByPolicy();
    void OnIQAdBtnByPolicy();
    // Balances as current/maximum.
    void UpdateStrength();
    // Both advert buttons with their amounts ("+20", "+40"); there is no cool-down.
    void UpdateResourceEconomyAdButtons();

    // Top row and resource bar.
    void OnSignBtnClick();
    void OnSettingBtnClick();
    void OnGroupBtnClick();
    void OnAlbumBtnClick();
    void CreateDailySignReminder();
    // The red dot shown and the sign button pulsing exactly while a sign-in step is claimable.
    void RefreshDailySignReminder();
    void StartDailySignReminderTween();
    void StopDailySignReminderTween();
    // The IQ balance text and icon, cloned from the Strength ones.
    void ConfigureResourceBalanceDisplay();
    // A clone of the album button with the gift icon and "礼包".
    void CreateGiftCodeButton();
    // Hides the group button and spaces the active top-row buttons at the sign-to-album distance.
    void HideLobbyAddGroupAndCompactTopButtons();

    static void describeFields(engine::RecordType<LobbyCanvas>& t) { t.setName("LobbyCanvas"); }

private:
    // The badge's frame around icon and text, when the template has one: shown with the text.
    engine::Ref<engine::GameObject> costBadgeFrame_;
    void ShowCostBadge(bool icon, bool text);
    int dailySignListener_ = 0;
    void ListenToDailySign();
    void StopListeningToDailySign();

    void ReadElements();
    void LoadLobbyData();
    void BuildCarousel();
    void RecordSqueezeSlots();
    static ScrollItemView* ViewOf(engine::SnapCarouselItem& item);
};
