/*
 * Runs the end-game scene, from filling in the closing texts to choosing the next scene. awake
 * resolves the UI elements and the level's data, onEnable wires the single visible button, and a
 * tap on it reaches OnContinueByPolicy. That method saves the progress first, then prices the next
 * level through NextLevelCost and either enters it or returns to the lobby. The level index and
 * the lobby notice travel between scenes in SceneManager's param, so both are set before
 * ChangeScene is called.
 */
#include "gameplay/screens/EndGameCanvas.h"

#include <algorithm>
#include <exception>

#include "core/AssetLoadManager.h"
#include "economy/LobbyData.h"
#include "economy/ResourceEconomyPolicy.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/OneGameData.h"
#include "gameplay/TotalGameData.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

namespace {

// The entry cost of level `index` from the lobby configuration, with the
// economy's prices written over it. Without the configuration (or its entry)
// the economy's own price for the level serves.
CostData NextLevelCost(int32_t index) {
    // A free level costs 0 Strength, any other LevelCost; this is returned whenever the
    // configuration cannot supply a price.
    CostData fallback{ItemType::Strength, ResourceEconomyPolicy::IsFreeLevel(index) ? 0 : ResourceEconomyPolicy::LevelCost};
    AssetLoadManager* loader = AssetLoadManager::Instance();
    std::shared_ptr<LobbyData> lobby = loader ? loader->LoadAsset<LobbyData>(LobbyData::Address) : nullptr;
    if (!lobby) {
        engine::Log::warning(std::string("EndGameCanvas: no lobby configuration at ") + LobbyData::Address +
                             ", level " + std::to_string(index) + " costs what the economy says");
        return fallback;
    }
    // Has to come before the cost is read below, since it writes the economy's prices into the
    // loaded data.
    ResourceEconomyPolicy::ApplyLobbyData(lobby);
    if (index < 0 || static_cast<size_t>(index) >= lobby->dataArray.size() || !lobby->dataArray[index] ||
        !lobby->dataArray[index]->costData) {
        engine::Log::warning("EndGameCanvas: the lobby configuration has no cost for level " + std::to_string(index));
        return fallback;
    }
    return *lobby->dataArray[index]->costData;
}

}  // namespace

// Collects the references and texts. Missing elements or level data are logged rather than thrown,
// so the scene still opens; the later methods check for null references.
void EndGameCanvas::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        // Elements are fetched by position, so the order of the list on the object must match the
        // indices 0 to 4 used here.
        if (engine::GameObject* grid = elements->Get(0)) gridRectTransform = grid->rectTransform();
        contentText1 = elements->GetComponentAt<engine::Text>(1);
        contentText2 = elements->GetComponentAt<engine::Text>(2);
        btn = elements->GetComponentAt<engine::Button>(3);
        normalBtn = elements->GetComponentAt<engine::Button>(4);
        // The list is needed only for this lookup; the references taken from it remain in the
        // fields.
        engine::destroyImmediate(elements);
    } else {
        engine::Log::error("EndGameCanvas: no element list on " + gameObject()->name());
    }
    // GetCurOneGameData may throw too; either way endGameData stays null and the texts keep what
    // they had.
    try {
        if (!SceneManager::Instance) throw std::logic_error("no SceneManager");
        endGameData = SceneManager::Instance->GetCurOneGameData().endGameData;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("EndGameCanvas has no level: ") + e.what());
    }
    if (endGameData) {
        if (contentText1) contentText1->setText(endGameData->text);
        if (contentText2) contentText2->setText(endGameData->text2);
    }
}

void EndGameCanvas::onEnable() {
    if (!btn || !normalBtn || !gridRectTransform) return;
    // onEnable can run many times. Clearing the listeners first keeps one tap from calling
    // OnContinueByPolicy more than once.
    btn->onClick().removeAllListeners();
    btn->gameObject()->setActive(false);
    gridRectTransform->gameObject()->setActive(false);
    normalBtn->onClick().removeAllListeners();
    engine::Ref<EndGameCanvas> self(this);
    normalBtn->onClick().addListener([self] {
        if (self) self->OnContinueByPolicy();
    });
    normalBtn->gameObject()->setActive(true);
    // A group left transparent or not interactable would keep the active button invisible or deaf
    // to taps.
    if (auto* group = normalBtn->gameObject()->getComponent<engine::CanvasGroup>()) {
        group->setAlpha(1);
        group->setInteractable(true);
        group->setBlocksRaycasts(true);
    }
    if (auto* label = normalBtn->gameObject()->getComponentInChildren<engine::Text>(true)) label->setText(ContinueLabel);
}

void EndGameCanvas::start() {
    SceneManager* scenes = SceneManager::Instance.get();
    if (scenes && scenes->soundGlobalSetting) AudioSourceManager::PlayUISound(&scenes->soundGlobalSetting->passLevelSound, 1);
    AudioSourceManager::PlayBgm(nullptr, 1);
    AudioSourceManager::PlayBgm2(nullptr, 1);
}

void EndGameCanvas::visitRefs(engine::RefVisitor& visitor) {
    visitor(gridRectTransform);
    visitor(contentText1);
    visitor(contentText2);
    visitor(btn);
    visitor(normalBtn);
}

// Advances from level i to j = i + 1. Progress is written before the cost is checked, so a player
// short of the resource keeps the unlocked level and can enter it later from the lobby.
void EndGameCanvas::OnContinueByPolicy() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    SceneManager* scenes = SceneManager::Instance.get();
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!scenes || !userData) {
        engine::Log::error("EndGameCanvas: no SceneManager or user data to continue");
        return;
    }
    // A second tap while the scene changes would raise and charge again.
    if (scenes->IsSceneChangeInProgress) return;
    const int32_t i = scenes->param.gameDataIndex;
    // Read before the write below: IsReplay needs the progress from before this tap, because
    // afterwards the stored value is always at least j.
    const int32_t u = userData->GetKey<int32_t>(UserDataKey::CurLevel, "");
    const int32_t n = scenes->totalGameData ? static_cast<int32_t>(scenes->totalGameData->oneGameDataArray.size()) : 0;
    const int32_t j = i + 1;
    // The maximum keeps a replay from lowering progress: with i = 2 and u = 7 it stays 7, with i =
    // 7 and u = 7 it becomes 8.
    userData->SetKey<int32_t>(UserDataKey::CurLevel, std::max(u, j), "");
    scenes->param.gameDataIndex = j;
    // Indices start at 0, so with 10 levels finishing index 9 gives j = 10 and there is no level
    // to open.
    if (j >= n) {
        scenes->param.showTips = AllLevelsDoneTips;
        scenes->ChangeScene(SceneManager::LobbyScene);
        return;
    }
    const CostData cost = NextLevelCost(j);
    // The order matters because the last call charges the player: a replay or a zero cost
    // short-circuits before it. It yields false when the cost cannot be paid.
    const bool mayEnter = ResourceEconomyPolicy::IsReplay(j, u) || cost.costNum <= 0 ||
                          userData->SpendItemForEconomy(cost.moneyType, cost.costNum);
    if (mayEnter) {
        scenes->ChangeScene(SceneManager::PreGameScene);
        return;
    }
    scenes->param.showTips = UIUtils::GetItemTypeName(cost.moneyType) + ShortSuffix;
    scenes->ChangeScene(SceneManager::LobbyScene);
}
