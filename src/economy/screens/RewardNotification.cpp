/*
 * Fills a reward popup and runs one follow-up action when its button is clicked. awake collects
 * the grid cells, button and text that ShowNotification later writes to, so it has to run first.
 * The ItemType and CostData overloads reduce their input to a pair of amounts and end in the
 * four-argument form with two integers. onBtnClick carries the action from there to OnBtnClick,
 * which uses it up.
 */
#include "economy/screens/RewardNotification.h"

#include <random>

#include "core/UIElementBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/NotificationManager.h"

// A null cell or a missing icon ends the lookup early; SetNum copes with whatever stayed unset.
RewardNotification::RewardItemView::RewardItemView(engine::GameObject* cell) : gameObject(cell) {
    engine::GameObject* icon = cell ? cell->findByPath("Bg/LoveImage") : nullptr;
    if (!icon) return;
    iconImage = icon->getComponent<engine::Image>();
    if (iconImage) iconImage->setPreserveAspect(true);
    if (engine::GameObject* num = icon->findChild("NumText")) numText = num->getComponent<engine::Text>();
}

void RewardNotification::RewardItemView::SetNum(int32_t num) {
    if (!gameObject) return;
    gameObject->setActive(num != 0);
    // The text is left alone for 0, since the cell is hidden then; 5 gives "+5".
    if (num != 0 && numText) numText->setText("+" + std::to_string(num));
}

RewardNotification* RewardNotification::Open(int32_t strengthNum, int32_t iqNum, const std::string& contentStr,
                                             std::function<void()> action) {
    auto* popup = NotificationManager::ShowNotification<RewardNotification>(PrefabPath);
    if (popup) popup->ShowNotification(strengthNum, iqNum, contentStr, std::move(action));
    return popup;
}

void RewardNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        gridRect = elements->GetComponentAt<engine::RectTransform>(0);
        btn = elements->GetComponentAt<engine::Button>(1);
        contentText = elements->GetComponentAt<engine::Text>(2);
        // Destroyed only after the three lookups above, which read from it.
        engine::destroyImmediate(elements);
    }
    if (gridRect)
        for (engine::GameObject* cell : gridRect->gameObject()->children()) rewardItemViewArray.emplace_back(cell);
    // A missing button or grid is tolerated here, and the later methods test the same members
    // again.
    if (btn) btn->onClick().addListener([this] { OnBtnClick(); });
    HideAddGroupButton();
}

void RewardNotification::ShowNotification(int32_t strengthNum, int32_t iqNum, const std::string& contentStr,
                                          std::function<void()> action) {
    // Cells are matched by their order under the grid, and an amount without a cell is dropped.
    if (rewardItemViewArray.size() > 0) rewardItemViewArray[0].SetNum(strengthNum);
    if (rewardItemViewArray.size() > 1) rewardItemViewArray[1].SetNum(iqNum);
    // SetNum may have just hidden or shown cells, so the layout is rebuilt after both calls.
    if (gridRect) engine::LayoutRebuilder::forceRebuildLayoutImmediate(*gridRect);
    // An action still waiting from an earlier call is replaced without being run.
    onBtnClick = std::move(action);
    if (contentText) contentText->setText(contentStr.empty() ? RandomContent() : contentStr);
}

void RewardNotification::ShowNotification(ItemType itemType, int32_t addNum, const std::string& contentStr,
                                          std::function<void()> action) {
    // Every type other than Strength lands in the second cell, and the 0 hides the other one.
    if (itemType == ItemType::Strength)
        ShowNotification(addNum, 0, contentStr, std::move(action));
    else
        ShowNotification(0, addNum, contentStr, std::move(action));
}

void RewardNotification::ShowNotification(const CostData& costData, const std::string& contentStr,
                                          std::function<void()> action) {
    ShowNotification(costData.moneyType, costData.costNum, contentStr, std::move(action));
}

void RewardNotification::OnBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    gameObject()->setActive(false);
    // Taken out first: the action may show this popup again with a new one.
    std::function<void()> action = std::move(onBtnClick);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // click then runs nothing.
    onBtnClick = nullptr;
    if (action) action();
}

void RewardNotification::HideAddGroupButton() { HideAddGroupButton(gameObject()); }

void RewardNotification::HideAddGroupButton(engine::GameObject* root) {
    if (!root) return;
    for (engine::GameObject* child : root->children()) {
        // The search does not descend into a match, as hiding it hides its children too.
        if (child->name() == AddGroupBtnName)
            child->setActive(false);
        else
            HideAddGroupButton(child);
    }
}

std::string RewardNotification::RandomContent() {
    SceneManager* scenes = SceneManager::Instance.get();
    if (!scenes || !scenes->uiGlobalSetting) return "";
    const auto& lines = scenes->uiGlobalSetting->rewardNotificationRandomContentArray;
    // Without this return, size() - 1 below would wrap around to a huge index.
    if (lines.empty()) return "";
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive: four lines give an index from 0 to 3.
    std::uniform_int_distribution<size_t> pick(0, lines.size() - 1);
    return lines[pick(random)];
}
