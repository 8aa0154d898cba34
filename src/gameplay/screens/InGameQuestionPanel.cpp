/*
 * Plays the questions of a record one after another. SetData cancels what the previous record left
 * pending and starts question 0; StartQuestion types the text and instantiates the layout under
 * the canvas. Finds come back through the OnQuestionItemSuccess event, whose finishing call sets a
 * timer, and OnFinishTimer moves curIndex on to the next question or asks the canvas for the next
 * record. positionObj and loadedQuestionPosition belong together and are dropped together.
 * SetParent has to come before SetData, since without a canvas no layout can be placed.
 */
#include "gameplay/screens/InGameQuestionPanel.h"

#include <limits>

#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/prefab/PrefabAsset.h"
#include "gameplay/screens/InGameCanvas.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/UIEffectManager.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

namespace {

// Names a reference for the error log: address "a" with sub-asset "b" gives "a[b]", address "a"
// alone gives "a", an empty reference gives "null".
std::string referenceText(const engine::AssetReference& reference) {
    if (reference.empty()) return "null";
    return reference.subAsset.empty() ? reference.address : reference.address + "[" + reference.subAsset + "]";
}

// Null while there is no scene manager or it has no sound settings; callers then skip the sound
// and carry on.
SoundGlobalSetting* sounds() {
    SceneManager* manager = SceneManager::Instance.get();
    return manager ? manager->soundGlobalSetting.get() : nullptr;
}

}  // namespace

void InGameQuestionPanel::awake() {
    LookUpElements();
    AddListener(EventName::UIEventName::OnQuestionItemSuccess,
                EventListener::Bind(this, &InGameQuestionPanel::OnQuestionItemSuccess));
    if (wrongBtn) wrongBtn->onClick().addListener([] { UIUtils::OnWrongBtnClick(); });
}

// The flag is set before the lookup, so a panel without an element list logs its error once and is
// not tried again. The numbers are positions in that list and must match its order.
void InGameQuestionPanel::LookUpElements() {
    if (elementsLookedUp_) return;
    elementsLookedUp_ = true;
    auto* elements = gameObject()->getComponent<UIElementBuilder>();
    if (!elements) {
        engine::Log::error("InGameQuestionPanel: no element list on " + gameObject()->name());
        return;
    }
    questionText = elements->GetComponentAt<engine::Text>(0);
    questionObj = elements->Get(1);
    tipsBtn = elements->GetComponentAt<engine::Button>(2);
    wrongBtn = elements->GetComponentAt<engine::Button>(3);
    engine::destroyImmediate(elements);
}

void InGameQuestionPanel::onEnable() {
    EventBehaviour::onEnable();
    if (!tipsBtn) return;
    // onEnable runs at each showing, so the old listener goes first; otherwise listeners would
    // pile up and one tap would ask for several hints.
    tipsBtn->onClick().removeAllListeners();
    tipsBtn->onClick().addListener([this] { OnTipsBtnClick(); });
    SceneManager* manager = SceneManager::Instance.get();
    const CostData* price = manager && manager->globalSetting ? manager->globalSetting->tipsCostData.get() : nullptr;
    // The price is shown as a deduction: a costNum of 5 reads "-5". Without a configured price the
    // label keeps its text.
    if (engine::GameObject* num = tipsBtn->gameObject()->findChild("NumText"); num && price)
        if (auto* label = num->getComponent<engine::Text>()) label->setText("-" + std::to_string(price->costNum));
}

// The timer's callback holds a bare this, so it must be removed before the panel goes. The layout
// hangs under the canvas, so it has to be destroyed here explicitly.
void InGameQuestionPanel::onDestroy() {
    CancelFinishTimer();
    DropPositionObj();
    CloseRightEffects();
    EventBehaviour::onDestroy();
}

void InGameQuestionPanel::SetParent(engine::Component* parent) { inGameCanvas = dynamic_cast<InGameCanvas*>(parent); }

void InGameQuestionPanel::SetData(std::shared_ptr<BaseGamePlayData> data) {
    // A null record, or one of another kind, casts to null and takes the hiding branch below.
    questionGamePlayData = std::dynamic_pointer_cast<QuestionGamePlayData>(data);
    // Whatever came before goes: a pending advance, the ticks and the layout.
    CancelFinishTimer();
    CloseRightEffects();
    if (!questionGamePlayData) {
        DropPositionObj();
        SetShown(false);
        return;
    }
    SetShown(true);
    curIndex = 0;
    // The content check refuses such a record; here it shows an empty panel.
    if (questionGamePlayData->questionDataArray.empty())
        engine::Log::error("InGameQuestionPanel: the record \"" + questionGamePlayData->titleText + "\" has no questions");
    StartQuestion(0);
}

void InGameQuestionPanel::SetShown(bool shown) {
    // Showing wakes a panel that started hidden, which looks up its elements.
    gameObject()->setActive(shown);
    if (questionObj) questionObj->setActive(shown);
    if (wrongBtn) wrongBtn->gameObject()->setActive(shown);
}

void InGameQuestionPanel::StartQuestion(int32_t index) {
    if (!questionGamePlayData || index < 0 ||
        static_cast<size_t>(index) >= questionGamePlayData->questionDataArray.size())
        return;
    QuestionData& question = questionGamePlayData->questionDataArray[static_cast<size_t>(index)];
    // A line still being typed for the previous question would go on writing into the same text.
    questionTween_.kill();
    if (questionText) questionTween_ = UIUtils::DoText(*questionText, question.question);
    if (SoundGlobalSetting* s = sounds()) AudioSourceManager::PlayUISound(&s->questionSound, 1);
    DropPositionObj();

    // The load goes through the member, not the record's entry, so that DropPositionObj can
    // release it later.
    loadedQuestionPosition = question.questionPosition;
    std::shared_ptr<engine::PrefabAsset> layout;
    if (!loadedQuestionPosition.empty()) {
        try {
            // Blocks until the layout is loaded; a load that throws ends as a null layout and
            // joins the failure branch below.
            layout = loadedQuestionPosition.loadAssetAsync<engine::PrefabAsset>().waitForCompletion();
        } catch (const std::exception&) {
            layout = nullptr;
        }
    }
    engine::GameObject* canvasObj = inGameCanvas ? inGameCanvas->gameObject() : nullptr;
    if (!layout || !canvasObj) {
        engine::Log::error(UpdateViewError + referenceText(question.questionPosition));
        // The load itself may have succeeded when it is the canvas that is missing, so it still
        // has to be released.
        if (loadedQuestionPosition.isValid()) loadedQuestionPosition.releaseAsset();
        loadedQuestionPosition = engine::AssetReference();
        return;
    }
    positionObj = layout->instantiate(canvasObj);
}

// The instance goes before the asset it was made from is released. Both members end up empty, so a
// repeated call does nothing.
void InGameQuestionPanel::DropPositionObj() {
    if (engine::GameObject* obj = positionObj.get()) engine::destroyImmediate(obj);
    positionObj = nullptr;
    if (loadedQuestionPosition.isValid()) loadedQuestionPosition.releaseAsset();
    loadedQuestionPosition = engine::AssetReference();
}

void InGameQuestionPanel::CloseRightEffects() {
    for (auto& effect : rightEffectList)
        if (effect) effect->SetCloseTime(0);
    rightEffectList.clear();
}

// The id means something only to the manager that issued it, hence the stored owner: if that
// manager is gone, there is nothing to remove.
void InGameQuestionPanel::CancelFinishTimer() {
    if (FrameTimerManager* timers = finishTimerOwner_.get()) timers->RemoveTimer(finishTimer_);
    finishTimerOwner_ = nullptr;
    finishTimer_ = 0;
}

void InGameQuestionPanel::OnQuestionItemSuccess(engine::RectTransform*, int32_t, bool isFinish) {
    if (SoundGlobalSetting* s = sounds()) AudioSourceManager::PlayUISound(&s->rightSound, 1);
    if (auto tick = UIEffectManager::ShowEffectMousePosition(RightEffectPath)) {
        // The tick has no end time of its own; it stays until CloseRightEffects sets its close
        // time to 0.
        tick->SetCloseTime(std::numeric_limits<float>::max());
        rightEffectList.push_back(std::move(tick));
    }
    if (!isFinish) return;
    const float now = static_cast<float>(engine::Time::time());
    // Close times are points on the game clock, not durations: a last find at 12.5 s closes the
    // mask at 13.5 s, about when the timer below fires.
    if (auto mask = UIEffectManager::ShowEffect(ClickMaskEffectPath)) mask->SetCloseTime(now + FinishMaskSeconds);
    // A second finishing event within the wait restarts it, so curIndex moves on once, not twice.
    CancelFinishTimer();
    if (FrameTimerManager* timers = FrameTimerManager::Instance()) {
        finishTimerOwner_ = timers;
        finishTimer_ = timers->SetTimer([this] { OnFinishTimer(); }, FinishMaskSeconds, 1, 0);
    }
}

void InGameQuestionPanel::OnFinishTimer() {
    // The timer has fired, so its id is forgotten first; a later CancelFinishTimer then has no
    // spent id to remove.
    finishTimerOwner_ = nullptr;
    finishTimer_ = 0;
    ++curIndex;
    DropPositionObj();
    // With three questions, curIndex going from 1 to 2 starts the last one; going from 2 to 3
    // fails the test and the canvas moves on.
    if (questionGamePlayData && static_cast<size_t>(curIndex) < questionGamePlayData->questionDataArray.size())
        StartQuestion(curIndex);
    else if (InGameCanvas* canvas = inGameCanvas.get())
        canvas->SetNextData();
    CloseRightEffects();
}

void InGameQuestionPanel::OnTipsBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    engine::GameObject* layout = positionObj.get();
    if (!layout || !tipsBtn) return;
    engine::GameObject* spot = nullptr;
    // The first active child counts as the next spot to find, so this relies on found spots being
    // inactive and on the order of the layout's children.
    for (engine::GameObject* child : layout->children())
        if (child->activeSelf()) {
            spot = child;
            break;
        }
    if (!spot) return;
    SceneManager* manager = SceneManager::Instance.get();
    const CostData* price = manager && manager->globalSetting ? manager->globalSetting->tipsCostData.get() : nullptr;
    if (!price) {
        engine::Log::error("InGameQuestionPanel: no hint price configured");
        return;
    }
    // The advert may answer later: fly between the objects if they are still
    // there, else between where they were when the hint was asked for.
    const engine::Vector3 from = tipsBtn->transform()->position();
    const engine::Vector3 to = spot->transform()->position();
    engine::Ref<engine::GameObject> fromObj = tipsBtn->gameObject(), toObj = spot;
    // The checks above come first, so a tap with nothing to point at asks for no payment. The
    // callback captures object references and positions but not this, so it does not need the
    // panel to be alive when it runs.
    UIUtils::TryShowTipsOnce(*price, [fromObj, toObj, from, to] {
        UIUtils::ShowTipsEffect(fromObj ? fromObj->transform()->position() : from,
                                toObj ? toObj->transform()->position() : to);
    });
}
