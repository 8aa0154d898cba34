/*
 * Runs the lobby screen: a snapping carousel of levels, the cost badge, and the buttons that spend
 * or earn resources. Awake reads the widgets, then the stored progress and the level list, and
 * builds the carousel from them; the list then asks GetItemIndex for each item it needs. Carousel
 * indices are one higher than level indices, because an empty slot stands at either end. The
 * snapped item decides what the badge shows and which level the start button opens, while curLevel
 * marks the highest open level.
 */
#include "lobby/LobbyCanvas.h"

#include <climits>

#include "album/screens/AlbumCoverReadAhead.h"
#include "core/AssetLoadManager.h"
#include "core/FrameTimerManager.h"
#include "economy/ResourceEconomyPolicy.h"
#include "economy/screens/GiftCodeService.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/MessageNotification.h"
#include "ui/SettingNotification.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

namespace {

template <class T>
engine::Ref<T> componentAt(UIElementBuilder& elements, size_t index) {
    return engine::Ref<T>(elements.GetComponentAt<T>(index));
}

void setActive(engine::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

template <class T>
void setActive(const engine::Ref<T>& component, bool on) {
    if (component) component->gameObject()->setActive(on);
}

// Without user data the progress is 0, which leaves only the first level open.
int32_t storedCurLevel() {
    UserDataManger* userData = UserDataManger::Instance.get();
    return userData ? userData->GetKey<int32_t>(UserDataKey::CurLevel) : 0;
}

}  // namespace

// ---- item views ----

void LobbyCanvas::ScrollItemView::Init(engine::GameObject* itemObject) {
    gameObject = itemObject;
    listItem = itemObject->getComponent<engine::SnapCarouselItem>();
    if (auto* elements = itemObject->getComponent<UIElementBuilder>()) {
        levelObj = elements->Get(0);
        unlockObj = elements->Get(1);
        chapterImage = componentAt<engine::Image>(*elements, 2);
        titleImage = componentAt<engine::Image>(*elements, 3);
        // The refs must be taken before this. Init finds no list on a second run over the same
        // object, so GetItemIndex calls it once per object.
        engine::destroyImmediate(elements);
    }
}

void LobbyCanvas::ScrollItemView::CustomItemViewInit(LobbyCanvas& canvas) {
    lobbyCanvas = &canvas;
    // Items made while the list is being initialized come here before the slots are measured, and
    // RecordSqueezeSlots equips them afterwards. Items made later get their LobbyScrollItem here.
    if (!canvas.lobbyScrollItemData || !gameObject) return;
    auto* squeeze = gameObject->getComponent<LobbyScrollItem>();
    if (!squeeze) squeeze = gameObject->addComponent<LobbyScrollItem>();
    squeeze->Init(canvas.lobbyScrollItemData);
}

void LobbyCanvas::ScrollItemView::UpdateView(const std::shared_ptr<LobbyData::Data>& entry, int itemIndex) {
    // The end slots have no entry; hiding both states leaves them blank while they still take up
    // room.
    if (!entry) {
        setActive(levelObj.get(), false);
        setActive(unlockObj.get(), false);
        return;
    }
    LobbyCanvas* canvas = lobbyCanvas.get();
    // Item itemIndex shows level itemIndex - 1. With curLevel 2, item 3 (level 2) is open and item
    // 4 (level 3) is locked.
    if (canvas && canvas->curLevel < itemIndex - 1) {
        setActive(levelObj.get(), false);
        setActive(unlockObj.get(), true);
        return;
    }
    setActive(levelObj.get(), true);
    setActive(unlockObj.get(), false);
    if (!canvas) return;
    const size_t level = static_cast<size_t>(itemIndex - 1);
    if (chapterImage && level < canvas->chapterSprites_.size()) {
        const auto& list = canvas->chapterSprites_[level];
        // Takes the last sprite of the chapter's list, while the title below takes the first. An
        // empty list clears the picture, so a reused item does not keep that of another level.
        chapterImage->setSprite(list && !list->empty() ? (list->size() > 1 ? list->back() : list->front()) : nullptr);
    }
    if (titleImage && level < canvas->titleSprites_.size()) {
        const auto& list = canvas->titleSprites_[level];
        titleImage->setSprite(list && !list->empty() ? list->front() : nullptr);
        // Comes after setSprite, because the native size is that of the sprite just set.
        if (titleImage->sprite()) titleImage->setNativeSize();
    }
}

LobbyCanvas::ScrollItemView* LobbyCanvas::ViewOf(engine::SnapCarouselItem& item) {
    // The pointer form of any_cast gives nullptr when the item holds no view yet, where the
    // reference form would throw.
    auto* view = std::any_cast<std::shared_ptr<ScrollItemView>>(&item.userData());
    return view ? view->get() : nullptr;
}

// ---- screen creation and life cycle ----

void LobbyCanvas::awake() {
    // Comes first, since everything below works on the refs it fills.
    ReadElements();
    if (signBtn) dailySignButtonBaseScale = signBtn->transform()->localScale();
    CreateDailySignReminder();
    for (auto* button : {strengthPlayBtn.get(), iqPlayBtn.get()})
        if (button)
            if (auto* image = button->gameObject()->getComponent<engine::Image>()) image->setPreserveAspect(true);
    ConfigureResourceBalanceDisplay();
    CreateGiftCodeButton();

    // The order matters: UpdateView compares against curLevel, and the carousel takes its item
    // count from the array that LoadLobbyData fills.
    curLevel = storedCurLevel();
    LoadLobbyData();
    BuildCarousel();

    setActive(startBtn, true);
    setActive(hurryUpBtn, false);
    if (leftButtonBtn) leftButtonBtn->onClick().addListener([this] { OnLeftBtnClick(); });
    if (rightButtonBtn) rightButtonBtn->onClick().addListener([this] { OnRightBtnClick(); });
    if (snapList) {
        snapList->onSnapNearestChanged().addListener(
            [this](engine::SnapCarousel& list, engine::SnapCarouselItem& item) { OnSnapNearestChanged(list, item); });
        // Item curLevel is the one just before the current level's own item. With curLevel 2 it is
        // item 2 (level 1), and level 2 follows as item 3.
        snapList->movePanelToItemIndex(curLevel, 0);
    }

    if (signBtn) signBtn->onClick().addListener([this] { OnSignBtnClick(); });
    engine::Ref<LobbyCanvas> self(this);
    if (FrameTimerManager* timers = FrameTimerManager::Instance()) {
        // The timers are held by FrameTimerManager and not by this canvas, so their callbacks test
        // a Ref before using it.
        timers->SetTimer([self] { if (self) self->UpdateStrength(); }, 0, INT_MAX, 1.0f);
        timers->SetTimer([self] { if (self) self->UpdateResourceEconomyAdButtons(); }, 0, INT_MAX, 0.1f);
    }
    if (settingBtn) settingBtn->onClick().addListener([this] { OnSettingBtnClick(); });
    if (addGroupBtn) addGroupBtn->onClick().addListener([this] { OnGroupBtnClick(); });
    if (albumBtn) albumBtn->onClick().addListener([this] { OnAlbumBtnClick(); });
    GiftCodeService::Attach(gameObject(), giftCodeBtn.get(), titleText ? titleText->font() : nullptr);
    HideLobbyAddGroupAndCompactTopButtons();

    if (SceneManager* scenes = SceneManager::Instance.get(); scenes && !scenes->param.showTips.empty()) {
        // Copied and cleared at once, so the tip is shown for one visit only. The timer callback
        // needs its own copy because the original is empty by then.
        std::string tips = scenes->param.showTips;
        scenes->param.showTips.clear();
        if (FrameTimerManager* timers = FrameTimerManager::Instance())
            timers->SetTimer([tips] { MessageNotification::Show(tips); }, 0.01f, 1, 0);
    }
    BindResourceEconomyButtons();
    resourceEconomyButtonsFinalized = true;
    // The album grid's covers decode on a worker while the lobby shows.
    AlbumCoverReadAhead::Queue(AlbumCoverReadAhead::CoversOfSave());
}

void LobbyCanvas::ReadElements() {
    auto* elements = gameObject()->getComponent<UIElementBuilder>();
    if (!elements) {
        engine::Log::error("LobbyCanvas: the screen has no element list");
        return;
    }
    scrollRect = componentAt<engine::ScrollRect>(*elements, 0);
    startBtn = componentAt<engine::Button>(*elements, 1);
    hurryUpBtn = componentAt<engine::Button>(*elements, 2);
    leftButtonBtn = componentAt<engine::Button>(*elements, 3);
    rightButtonBtn = componentAt<engine::Button>(*elements, 4);
    costImage = componentAt<engine::Image>(*elements, 5);
    costNumText = componentAt<engine::Text>(*elements, 6);
    signBtn = componentAt<engine::Button>(*elements, 7);
    strengthText = componentAt<engine::Text>(*elements, 8);
    strengthFullTextObj = elements->Get(9);
    strengthPlayBtn = componentAt<engine::Button>(*elements, 10);
    iqPlayBtn = componentAt<engine::Button>(*elements, 11);
    strengthAddNumText = componentAt<engine::Text>(*elements, 12);
    iqAddNumText = componentAt<engine::Text>(*elements, 13);
    strengthImageObj = elements->Get(14);
    iqImageObj = elements->Get(15);
    settingBtn = componentAt<engine::Button>(*elements, 16);
    addGroupBtn = componentAt<engine::Button>(*elements, 17);
    albumBtn = componentAt<engine::Button>(*elements, 18);
    titleText = componentAt<engine::Text>(*elements, 19);
    engine::destroyImmediate(elements);
    // The shared parent counts as the badge's frame only when it is not the screen's root;
    // otherwise hiding the frame would hide the whole lobby.
    if (costNumText && costImage && costNumText->gameObject()->parent() == costImage->gameObject()->parent() &&
        costNumText->gameObject()->parent() != gameObject())
        costBadgeFrame_ = costNumText->gameObject()->parent();
}

void LobbyCanvas::ShowCostBadge(bool icon, bool text) {
    setActive(costImage, icon);
    setActive(costNumText, text);
    // The frame follows the text and not the icon, because a free level shows its text without the
    // icon.
    if (costBadgeFrame_) costBadgeFrame_->setActive(text);
}

void LobbyCanvas::LoadLobbyData() {
    AssetLoadManager* loader = AssetLoadManager::Instance();
    lobbyData = loader ? loader->LoadAsset<LobbyData>(LobbyData::Address) : nullptr;
    if (!lobbyData) engine::Log::error(std::string("LobbyCanvas: the lobby configuration is missing: ") + LobbyData::Address);
    const int n = LevelCount();
    // Two slots more than levels: five levels make seven slots, with level k in slot k + 1 and
    // slots 0 and 6 null. The spare slots let the first and the last level sit in the middle.
    scrollViewDataArray.assign(static_cast<size_t>(n) + 2, nullptr);
    chapterSprites_.assign(static_cast<size_t>(n), nullptr);
    titleSprites_.assign(static_cast<size_t>(n), nullptr);
    // A missing configuration makes n 0, so lobbyData is not touched here.
    for (int k = 0; k < n; ++k) {
        const auto& entry = lobbyData->dataArray[static_cast<size_t>(k)];
        scrollViewDataArray[static_cast<size_t>(k) + 1] = entry;
        if (!entry || !loader) continue;
        // Loaded once here, so that the items find them at hand.
        chapterSprites_[static_cast<size_t>(k)] = loader->LoadAssets<engine::Sprite>(entry->chapterTexture);
        titleSprites_[static_cast<size_t>(k)] = loader->LoadAssets<engine::Sprite>(entry->titleTexture);
    }
}

void LobbyCanvas::BuildCarousel() {
    if (!scrollRect) return;
    snapList = scrollRect->gameObject()->getComponent<engine::SnapCarousel>();
    if (!snapList) {
        engine::Log::error("LobbyCanvas: the scroll view carries no snapping list");
        return;
    }
    if (engine::RectTransform* view = scrollRect->viewRect()) viewPortWidth = view->rect().width;
    auto templates = snapList->itemTemplates();
    if (!templates.empty() && templates.front()->rectTransform())
        levelItemWidth = templates.front()->rectTransform()->rect().width;
    // RecordSqueezeSlots divides by this width, and it is also the default item size, so zero or
    // NaN stops the build.
    if (!(levelItemWidth > 0)) {
        engine::Log::error("LobbyCanvas: the level item template has no width");
        return;
    }
    engine::SnapCarouselSettings settings;
    settings.smoothDampRate = SmoothDampRate;
    settings.itemDefaultSize = levelItemWidth;
    snapList->initialize(static_cast<int>(scrollViewDataArray.size()),
                         [this](engine::SnapCarousel& list, int index) { return GetItemIndex(list, index); }, settings);
    // Centres the first level: with a viewport of 1000 and an item of 400 the offset is 300. The
    // slots are measured right after this, so the panel must already be in place.
    snapList->movePanelToItemIndex(1, (viewPortWidth - levelItemWidth) * 0.5f);
    RecordSqueezeSlots();
}

void LobbyCanvas::RecordSqueezeSlots() {
    engine::SnapCarouselItem* middle = snapList->shownItemByIndex(snapList->snappedItemIndex());
    if (!middle) return;
    auto data = std::make_shared<LobbyScrollItem::LobbyScrollItemData>();
    data->middleWorldPosX = middle->transform()->position().x;
    // One slot in world units, for a neighbour that does not exist (a very short list).
    const auto corners = middle->gameObject()->rectTransform()->getWorldCorners();
    // The world width of the item divided by its local width gives world units per local unit. An
    // item 400 wide that spans 4 world units, with an itemSize of 420, gives a slot of 4.2.
    const float slot = (corners[2].x - corners[0].x) * snapList->itemSize() / levelItemWidth;
    engine::SnapCarouselItem* left = snapList->shownItemByIndex(middle->itemIndex() - 1);
    engine::SnapCarouselItem* right = snapList->shownItemByIndex(middle->itemIndex() + 1);
    data->leftWorldPosX = left ? left->transform()->position().x : data->middleWorldPosX - slot;
    data->rightWorldPosX = right ? right->transform()->position().x : data->middleWorldPosX + slot;
    lobbyScrollItemData = data;
    engine::RectTransform* content = scrollRect->content();
    for (engine::GameObject* child : content->gameObject()->children()) {
        auto* item = child->getComponent<engine::SnapCarouselItem>();
        // Only items that went through GetItemIndex before the measurement are equipped here.
        // Children that are not initialized items, or that already have the component, are left
        // alone.
        if (!item || !item->isInitHandlerCalled() || child->getComponent<LobbyScrollItem>()) continue;
        child->addComponent<LobbyScrollItem>()->Init(lobbyScrollItemData);
    }
}

void LobbyCanvas::onEnable() {
    ListenToDailySign();
    RefreshDailySignReminder();
    // Binding happens now and once more in the next lateUpdate, so listeners that other code adds
    // to these buttons in between are replaced as well.
    resourceEconomyButtonsFinalized = false;
    BindResourceEconomyButtons();
}

void LobbyCanvas::onDisable() { StopListeningToDailySign(); }

void LobbyCanvas::onDestroy() {
    StopListeningToDailySign();
    // Drops the cover read-ahead that awake queued.
    AlbumCoverReadAhead::Clear();
}

void LobbyCanvas::start() {
    SceneManager* scenes = SceneManager::Instance.get();
    if (scenes && scenes->soundGlobalSetting) AudioSourceManager::PlayBgm(&scenes->soundGlobalSetting->lobbyBgm, 1);
    AudioSourceManager::PlayBgm2(nullptr, 1);
}

void LobbyCanvas::lateUpdate() {
    if (!resourceEconomyButtonsFinalized) {
        BindResourceEconomyButtons();
        resourceEconomyButtonsFinalized = true;
    }
    UpdateResourceEconomySurface();
}

void LobbyCanvas::BindResourceEconomyButtons() {
    // Runs before the widget check, so the policy gets the level data even when a button is
    // missing.
    ResourceEconomyPolicy::ApplyLobbyData(lobbyData);
    if (!startBtn || !strengthPlayBtn || !iqPlayBtn || !lobbyData) return;
    // This method runs several times per visit. Without the removal one click would call the
    // handler once per binding, and a level start could be charged more than once.
    startBtn->onClick().removeAllListeners();
    startBtn->onClick().addListener([this] { OnStartBtnByPolicy(); });
    strengthPlayBtn->onClick().removeAllListeners();
    strengthPlayBtn->onClick().addListener([this] { OnStrengthAdBtnByPolicy(); });
    iqPlayBtn->onClick().removeAllListeners();
    iqPlayBtn->onClick().addListener([this] { OnIQAdBtnByPolicy(); });
    UpdateResourceEconomyAdButtons();
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) return;
    // The lobby's advert buttons have no cool-down; stale finish times are cleared.
    for (UserDataKey key : {UserDataKey::Lobby_AddStrengthFinishTime, UserDataKey::Lobby_AddIQFinishTime})
        if (userData->GetKey<int32_t>(key) != 0) userData->SetKey<int32_t>(key, 0);
}

// ---- carousel ----

int LobbyCanvas::LevelCount() const { return lobbyData ? static_cast<int>(lobbyData->dataArray.size()) : 0; }

// Gives -1 without a list and also on the left end slot; the right end slot gives LevelCount().
// Callers must check both ends.
int LobbyCanvas::SnappedLevelIndex() const { return snapList ? snapList->snappedItemIndex() - 1 : -1; }

engine::GameObject* LobbyCanvas::GetItemIndex(engine::SnapCarousel& list, int index) {
    engine::GameObject* go = list.newItem(LevelItemTemplateName);
    if (!go) return nullptr;
    auto* item = go->getComponent<engine::SnapCarouselItem>();
    // The list reuses item objects for different indices. The view is built once per object, and
    // UpdateView then fills it for each index it is given.
    if (!item->isInitHandlerCalled()) {
        auto view = std::make_shared<ScrollItemView>();
        view->Init(go);
        view->CustomItemViewInit(*this);
        // The stored type must stay exactly shared_ptr of ScrollItemView, or the any_cast in
        // ViewOf fails. This pointer also keeps the view alive.
        item->userData() = view;
        item->setInitHandlerCalled(true);
    }
    if (ScrollItemView* view = ViewOf(*item)) {
        const bool inRange = index >= 0 && static_cast<size_t>(index) < scrollViewDataArray.size();
        view->UpdateView(inRange ? scrollViewDataArray[static_cast<size_t>(index)] : nullptr, index);
    }
    return go;
}

void LobbyCanvas::OnLeftBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    if (!snapList) return;
    const int index = snapList->snappedItemIndex();
    // Item 1 is the first level, so the step stops there and does not reach the empty slot 0.
    if (index > 1) snapList->setSnapTargetItemIndex(index - 1);
}

void LobbyCanvas::OnRightBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    if (!snapList) return;
    const int index = snapList->snappedItemIndex();
    // With seven items the last level is item 5, so the last step allowed is from 4 to 5.
    if (index < snapList->itemCount() - 2) snapList->setSnapTargetItemIndex(index + 1);
}

void LobbyCanvas::OnSnapNearestChanged(engine::SnapCarousel&, engine::SnapCarouselItem& item) {
    const int i = item.itemIndex() - 1;
    if (i < 0 || i >= LevelCount()) return;
    // As last sibling the nearest item is drawn over its neighbours.
    item.gameObject()->setAsLastSibling();
    // A locked level shows neither cost nor title. UpdateResourceEconomySurface returns early for
    // it, so this state stays until the next snap.
    if (i > curLevel) {
        ShowCostBadge(false, false);
        if (titleText) titleText->setText("");
        return;
    }
    ShowCostBadge(true, true);
    const auto& entry = lobbyData->dataArray[static_cast<size_t>(i)];
    // The plain cost goes in first; the next lateUpdate changes it to FreeText and hides the icon
    // if the level is free.
    if (costNumText) costNumText->setText("-" + std::to_string(entry && entry->costData ? entry->costData->costNum : 0));
    if (titleText) titleText->setText(entry ? entry->titleStr : "");
}

// Called every frame from lateUpdate, so the badge follows curLevel and the policy without waiting
// for a snap.
void LobbyCanvas::UpdateResourceEconomySurface() {
    const int i = SnappedLevelIndex();
    if (i < 0 || i >= LevelCount() || i > curLevel) return;
    const auto& entry = lobbyData->dataArray[static_cast<size_t>(i)];
    const int32_t cost = entry && entry->costData ? entry->costData->costNum : 0;
    const bool free = ResourceEconomyPolicy::IsReplay(i, curLevel) || cost <= 0;
    ShowCostBadge(!free, true);
    if (costNumText) {
        const std::string text = free ? FreeText : "-" + std::to_string(cost);
        // Compared first, so the text is not set again in every frame.
        if (costNumText->text() != text) costNumText->setText(text);
    }
}

// ---- level start ----

void LobbyCanvas::OnStartBtnByPolicy() {
    SceneManager* scenes = SceneManager::Instance.get();
    // Checked before anything is spent, so a second tap during the scene change does not charge
    // again.
    if (scenes && scenes->IsSceneChangeInProgress) return;
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    const int i = SnappedLevelIndex();
    // Read afresh so that the lock and replay checks use the stored progress and not the value
    // kept since awake.
    curLevel = storedCurLevel();
    if (i < 0 || i >= LevelCount()) return;
    if (i > curLevel) {
        MessageNotification::Show(LockedLevelText);
        return;
    }
    const auto& entry = lobbyData->dataArray[static_cast<size_t>(i)];
    // An entry without cost data counts as cost 0 and is therefore admitted without a charge.
    const CostData cost = entry && entry->costData ? *entry->costData : CostData{ItemType::Strength, 0};
    // A free level (cost 0) is not charged at all: nothing to write.
    bool admitted = ResourceEconomyPolicy::IsReplay(i, curLevel) || cost.costNum <= 0;
    if (!admitted) {
        UserDataManger* userData = UserDataManger::Instance.get();
        // One call both tests the balance and takes the cost. A missing user data manager counts
        // as a refusal, so the player gets the shortage prompt.
        admitted = userData && userData->SpendItemForEconomy(cost.moneyType, cost.costNum);
    }
    if (admitted) {
        if (!scenes) {
            engine::Log::error("LobbyCanvas: no scene manager to start the level");
            return;
        }
        // Set before the scene change, so that the choice is in place when the next scene asks for
        // its level.
        scenes->param.gameDataIndex = i;
        scenes->ChangeScene(SceneManager::PreGameScene);
        return;
    }
    // Only a shortage of strength leads to the advert offer; for another item type a message names
    // what is lacking.
    if (cost.moneyType == ItemType::Strength) {
        ShowStrengthAdConfirmation(StrengthShortPrefix + std::to_string(ResourceEconomyPolicy::LobbyStrengthAdReward) +
                                   UIUtils::GetItemTypeName(ItemType::Strength));
    } else {
        MessageNotification::Show(UIUtils::GetItemTypeName(cost.moneyType) + "不足");
    }
}
