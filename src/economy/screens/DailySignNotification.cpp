/*
 * Runs the sign-in popup: it loads the reward table, overwrites it with the policy's rewards,
 * draws one cell per step and lets the player claim the next one. The claimed steps in signAddDay
 * and the saved day of the last claim are the source of truth; RefreshProgressState derives
 * nextRewardIndex and canClaimToday from them, and the label, cells and buttons follow those two.
 * State must therefore be refreshed before anything is drawn. A claim credits the reward, saves,
 * refreshes, redraws and then notifies listeners.
 */
#include "economy/screens/DailySignNotification.h"

#include <algorithm>
#include <cstdio>

#include "core/UIElementBuilder.h"
#include "core/Utils.h"
#include "economy/ResourceEconomyPolicy.h"
#include "economy/screens/RewardNotification.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "persistence/UserDataManger.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/MessageNotification.h"

// ---- cells

void DailySignNotification::DailyItemView::Init(engine::GameObject* go) {
    gameObject = go;
    if (!go) return;
    bgImage = go->getComponent<engine::Image>();
    if (auto* elements = go->getComponent<UIElementBuilder>()) {
        indexText = elements->GetComponentAt<engine::Text>(0);
        iconImage = elements->GetComponentAt<engine::Image>(1);
        signedObj = elements->Get(2);
        numText = elements->GetComponentAt<engine::Text>(3);
        counterSignObj = elements->Get(4);
        // The element list serves just to find the parts, so every reference has to be taken
        // before it is destroyed.
        engine::destroyImmediate(elements);
    }
    // Shared by all cells and captured once, before SetDark first tints an index text. Captured
    // later, it could hold the dark tint as the normal colour.
    if (indexText && !DefaultIndexTextColor) DefaultIndexTextColor = indexText->color();
    if (iconImage) iconImage->setPreserveAspect(true);
}

void DailySignNotification::DailyItemView::Update(const std::any& objectData, int cellIndex) {
    index = cellIndex;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. Such an
    // entry, like a null one, is drawn as the default step: Strength, amount 0.
    const auto* entry = std::any_cast<std::shared_ptr<DailySignData::Data>>(&objectData);
    const DailySignData::Data step = entry && *entry ? **entry : DailySignData::Data{};
    char digits[16];
    // Shown counting from one with two digits: index 0 reads "01" and index 6 reads "07".
    std::snprintf(digits, sizeof digits, "%02d", index + 1);
    if (indexText) indexText->setText(digits);
    DailySignNotification* popup = notification.get();
    if (iconImage && popup)
        iconImage->setSprite(popup->assetLoadItem.LoadAsset<engine::Sprite>(
            step.itemType == ItemType::IQ ? IQIconAddress : StrengthIconAddress));
    if (numText) numText->setText(std::to_string(step.num));
    if (counterSignObj) counterSignObj->setActive(false);
    const bool claimed = popup && popup->IsClaimed(index);
    if (signedObj) signedObj->setActive(claimed);
    // At most one cell is lit, the step claimable now; claimed and future steps are both darkened,
    // and the stamp tells them apart.
    const bool today = !claimed && popup && popup->canClaimToday && index == popup->nextRewardIndex;
    if (today) Utils::SetUINormal(gameObject.get());
    SetDark(!today);
}

void DailySignNotification::DailyItemView::SetDark(bool dark) {
    const engine::Color white{1, 1, 1, 1};
    if (bgImage) bgImage->setColor(dark ? SetDarkColor : white);
    if (iconImage) iconImage->setColor(dark ? SetDarkColor : white);
    if (indexText) indexText->setColor(dark ? SetDarkColor : DefaultIndexTextColor.value_or(indexText->color()));
}

// ---- the popup

void DailySignNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        gridRectTransform = elements->GetComponentAt<engine::RectTransform>(0);
        doubleBtn = elements->GetComponentAt<engine::Button>(1);
        clickBtn = elements->GetComponentAt<engine::Button>(2);
        clickBtnText = elements->GetComponentAt<engine::Text>(3);
        engine::destroyImmediate(elements);
    }
    if (gridRectTransform) gridLayoutGroupInit = gridRectTransform->gameObject()->getComponent<GridLayoutGroupInit>();
    dailySignData = assetLoadItem.LoadAsset<DailySignData>(DailySignData::Address);
    if (!dailySignData) engine::Log::error(std::string("DailySignNotification: missing ") + DailySignData::Address);
    ResourceEconomyPolicy::ApplyDailySignData(dailySignData);
    if (doubleBtn) doubleBtn->onClick().addListener([this] { Hide(); });
    if (clickBtn) clickBtn->onClick().addListener([this] { OnClickBtnByPolicy(); });
    // Has to come before signAddDay is read, so that the list is taken from the save after any
    // upgrade.
    Progress::EnsureLegacyMigration();
    if (UserDataManger* userData = UserDataManger::Instance.get())
        signAddDay = userData->GetKey<std::vector<int32_t>>(UserDataKey::DailySign_SignDay);
    RefreshProgressState();
    if (gridLayoutGroupInit && dailySignData) {
        engine::Ref<DailySignNotification> self(this);
        // The factory captures a checked reference instead of the bare popup pointer, and returns
        // no cell when that reference is empty.
        gridLayoutGroupInit->createItemInitFunc = [self]() -> std::shared_ptr<IGridLayoutGroupItemInit> {
            if (!self) return nullptr;
            return std::make_shared<DailyItemView>(*self.get());
        };
        gridLayoutGroupInit->dataArray.clear();
        // The cells receive the same step objects that the policy has just rewritten, so they show
        // the amounts a claim will credit.
        for (const auto& step : dailySignData->dataArray) gridLayoutGroupInit->dataArray.emplace_back(step);
    }
    if (doubleBtn) doubleBtn->gameObject()->setActive(canClaimToday);
    SetLabel();
    RefreshGrid();
    // Set last, so that onEnable skips its refresh until the data and the grid have been set up.
    created_ = true;
}

void DailySignNotification::onEnable() {
    BaseNotificationBehaviour::onEnable();
    // The cells are drawn once per scene; a later showing refreshes the state and the button.
    if (!created_ || !gridRectTransform) return;
    RefreshProgressState();
    BindEconomyPolicyButtons();
}

void DailySignNotification::start() {
    engine::GameObject* bg = gameObject()->findChild("BgBtn");
    if (!bg) {
        engine::Log::error("DailySignNotification BgBtn is missing");
        return;
    }
    auto* button = bg->getComponent<engine::Button>();
    if (!button) button = bg->addComponent<engine::Button>();
    button->setTransition(engine::Selectable::Transition::None);
    button->onClick().addListener([this] {
        AudioSourceManagerEasy::PlayUISound_BtnClick();
        Hide();
    });
    BindEconomyPolicyButtons();
}

void DailySignNotification::onDestroy() { assetLoadItem.CleanAll(); }

void DailySignNotification::Hide() { gameObject()->setActive(false); }

bool DailySignNotification::IsClaimed(int index) const {
    return std::find(signAddDay.begin(), signAddDay.end(), index) != signAddDay.end();
}

void DailySignNotification::RefreshProgressState() {
    Progress::EnsureLegacyMigration();
    // Works from signAddDay in memory: with steps 0 and 1 claimed the next is 2. With all seven
    // claimed it is 7, equal to StepCount, and the test below then refuses any claim.
    nextRewardIndex = Progress::GetNextRewardIndex(signAddDay, StepCount());
    UserDataManger* userData = UserDataManger::Instance.get();
    // Day keys are yyyymmdd numbers, so a smaller one is an earlier day. If the clock is set back
    // to before the last claim, nothing is claimable until the date passes that day again.
    canClaimToday = dailySignData && userData && nextRewardIndex < StepCount() &&
                    userData->GetKey<int32_t>(UserDataKey::DailySign_LastClaimDay) < Progress::TodayKey();
}

bool DailySignNotification::ClaimDailyRewardByPolicy(int index) {
    // The popup may have stayed open past midnight, so the state is worked out again before it is
    // trusted. A true canClaimToday also guarantees that dailySignData is not null for the access
    // below.
    RefreshProgressState();
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData || !canClaimToday || index < 0 || index != nextRewardIndex || index >= StepCount() || IsClaimed(index))
        return false;
    const auto& entry = dailySignData->dataArray[static_cast<size_t>(index)];
    const DailySignData::Data step = entry ? *entry : DailySignData::Data{};
    // The balances before and after show what was really credited. Going from 9990 to 9999
    // announces 9, not the step's 20; no gain at all shows the cap message instead.
    const int32_t before = userData->GetItem(step.itemType);
    const int32_t after = userData->AddFixedReward(step.itemType, step.num);
    if (after - before > 0) {
        RewardNotification::Open(step.itemType == ItemType::Strength ? after - before : 0,
                                 step.itemType == ItemType::IQ ? after - before : 0, "", nullptr);
    } else if (after == before) {
        MessageNotification::Show(CapReachedText);
    }
    // The step counts as claimed even if the cap left nothing to credit. The list and the day are
    // both stored before the refresh; with the old day still saved, the next step would be
    // claimable at once.
    signAddDay.push_back(index);
    userData->SetKey<std::vector<int32_t>>(UserDataKey::DailySign_SignDay, signAddDay);
    userData->SetKey<int32_t>(UserDataKey::DailySign_LastClaimDay, Progress::TodayKey());
    RefreshProgressState();
    SetLabel();
    RefreshGrid();
    BindEconomyPolicyButtons();
    // Raised last, so that handlers reading the progress see the saved claim.
    Progress::NotifyStateChanged();
    return true;
}

void DailySignNotification::BindEconomyPolicyButtons() {
    ResourceEconomyPolicy::ApplyDailySignData(dailySignData);
    // ConfigurePrimaryClaimButtonLayout uses both buttons and the grid without testing them, so
    // this check has to come first.
    if (!doubleBtn || !clickBtn || !gridLayoutGroupInit || !dailySignData) return;
    ConfigurePrimaryClaimButtonLayout();
    doubleBtn->onClick().removeAllListeners();
    doubleBtn->gameObject()->setActive(false);
    // This runs at start, on later showings and after each claim, so old listeners are cleared
    // first. With two left on the button, one tap would claim the step and then close the popup,
    // because the second call finds nothing to claim.
    clickBtn->onClick().removeAllListeners();
    clickBtn->onClick().addListener([this] { OnClickBtnByPolicy(); });
    // The grid may hold a different number of cells than there are steps; the smaller count keeps
    // the index inside the cell list.
    const size_t cells = std::min(gridLayoutGroupInit->itemObjList.size(), dailySignData->dataArray.size());
    for (size_t i = 0; i < cells; ++i) {
        engine::GameObject* cell = gridLayoutGroupInit->itemObjList[i].get();
        engine::GameObject* makeUp = cell ? cell->findByPath("CounterSign/CounterSignBtn") : nullptr;
        if (!makeUp) continue;
        // Hides the button's parent, and so the whole make-up area, not just the button.
        if (makeUp->parent()) makeUp->parent()->setActive(false);
        if (auto* button = makeUp->getComponent<engine::Button>()) button->onClick().removeAllListeners();
    }
    economyButtonsBound = true;
    SetLabel();
}

void DailySignNotification::ConfigurePrimaryClaimButtonLayout() {
    // The claim button takes over the place of the second button, which the caller hides, but gets
    // its own fixed size of 500 by 116.
    engine::RectTransform* from = doubleBtn->gameObject()->rectTransform();
    engine::RectTransform* to = clickBtn->gameObject()->rectTransform();
    if (from && to) {
        to->setAnchorMin(from->anchorMin());
        to->setAnchorMax(from->anchorMax());
        to->setPivot(from->pivot());
        to->setAnchoredPosition(from->anchoredPosition());
        to->setSizeDelta({500, 116});
    }
    // Borrows the picture of the first claimed stamp that has one. If no cell supplies it, the
    // button keeps its own picture, type and colour.
    std::shared_ptr<engine::Sprite> picture;
    for (const auto& cell : gridLayoutGroupInit->itemObjList) {
        engine::GameObject* stamp = cell ? cell->findChild("SignedObj") : nullptr;
        auto* image = stamp ? stamp->getComponent<engine::Image>() : nullptr;
        if (image && image->sprite()) {
            picture = image->sprite();
            break;
        }
    }
    if (picture)
        if (auto* image = clickBtn->gameObject()->getComponent<engine::Image>()) {
            image->setSprite(picture);
            image->setType(engine::Image::Type::Simple);
            image->setColor({1, 1, 1, 1});
        }
    if (!clickBtnText) return;
    // Anchors at opposite corners with a zero size delta stretch the label over its whole parent,
    // so it follows the button's size.
    if (engine::RectTransform* label = clickBtnText->gameObject()->rectTransform()) {
        label->setAnchorMin({0, 0});
        label->setAnchorMax({1, 1});
        label->setPivot({0.5f, 0.5f});
        label->setAnchoredPosition({0, 0});
        label->setSizeDelta({0, 0});
    }
    clickBtnText->setAlignment(engine::TextAnchor::MiddleCenter);
    clickBtnText->setColor(engine::Color::fromBytes(70, 94, 141, 255));
    clickBtnText->setResizeTextForBestFit(true);
    clickBtnText->setResizeTextMinSize(40);
    clickBtnText->setResizeTextMaxSize(48);
}

void DailySignNotification::OnClickBtnByPolicy() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // One button serves both purposes: the first tap claims and leaves the popup open with the
    // close label, and the next tap fails to claim and so hides it.
    if (!ClaimDailyRewardByPolicy(nextRewardIndex)) Hide();
}

void DailySignNotification::SetLabel() {
    // Reads the cached flag, so call it after RefreshProgressState or the label lags behind the
    // state.
    if (clickBtnText) clickBtnText->setText(canClaimToday ? ClaimLabel : CloseLabel);
}

void DailySignNotification::RefreshGrid() {
    if (gridLayoutGroupInit) gridLayoutGroupInit->Refresh();
}
