// The dress panel's speech phase: invisible spots over the dressed picture,
// a bubble and the character's voice for each one found.
#include <limits>

#include "core/EventListener.h"
#include "core/EventNames.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/UITweens.h"
#include "gameplay/screens/InGameCanvas.h"
#include "gameplay/screens/InGameDressPanel.h"
#include "prompts/UIUtils.h"
#include "ui/AudioSourceManager.h"
#include "ui/AutoSetTextSize.h"
#include "ui/TweenSequenceComponent.h"
#include "ui/UIEffectManager.h"
#include "ui/UITipsShow.h"

namespace {

// Takes the id by reference so it can be reset: -1 means nothing is pending, which makes a second
// call harmless. The id is cleared even when the timer manager is already gone.
void removeTimer(int32_t& timer) {
    if (timer < 0) return;
    if (FrameTimerManager* timers = FrameTimerManager::Instance()) timers->RemoveTimer(timer);
    timer = -1;
}

}  // namespace

// Must run before the other methods, which dereference inGameDressPanel unchecked. The click
// listener captures this object's address and is not removed here, so a second Init on the same
// button would make each wrong tap count twice.
void InGameDressPanel::SpeakSubPanel::Init(InGameDressPanel* owner) {
    inGameDressPanel = owner;
    event.AddListener(EventName::UIEventName::OnQuestionItemSuccess,
                      EventListener::Bind(this, &InGameDressPanel::SpeakSubPanel::OnSpotFound));
    // Listening starts with a dress record.
    event.OnDisable();
    if (engine::Button* wrong = owner->wrongBtn.get())
        wrong->onClick().addListener([this] { OnWrongBtnClick(); });
}

// Switches the panel from dressing to speech. A layout left from an earlier call is destroyed
// first, so two sets of spots never coexist. Both bubbles start hidden and appear only through
// ShowBubble.
void InGameDressPanel::SpeakSubPanel::Show() {
    InGameDressPanel& panel = *inGameDressPanel;
    if (!panel.dressGamePlayData) return;
    if (engine::GameObject* old = positionObj.get()) engine::destroyImmediate(old);
    positionObj = nullptr;
    if (engine::Button* wrong = panel.wrongBtn.get()) {
        wrong->gameObject()->setActive(true);
        // The last sibling is drawn over the others; the spot layout is instantiated only after
        // this.
        wrong->gameObject()->setAsLastSibling();
    }
    if (panel.tipsBtn) panel.tipsBtn->gameObject()->setActive(true);
    if (panel.speakChildObj) panel.speakChildObj->setActive(true);
    if (panel.dressObj) panel.dressObj->setActive(false);
    if (panel.speakItemObj) panel.speakItemObj->setActive(false);
    if (panel.speakItemLongObj) panel.speakItemLongObj->setActive(false);
    std::shared_ptr<engine::PrefabAsset> layout;
    if (!panel.dressGamePlayData->soundPositionAsset.empty())
        layout = panel.assetLoadItem.LoadAsset<engine::PrefabAsset>(panel.dressGamePlayData->soundPositionAsset);
    InGameCanvas* canvas = panel.inGameCanvas.get();
    // A missing canvas ends in the same error as a missing layout. positionObj then stays null,
    // and OnSpotFound ignores every event.
    if (layout && canvas) positionObj = layout->instantiate(canvas->gameObject());
    else engine::Log::error("InGameDressPanel: no speech layout at " + panel.dressGamePlayData->soundPositionAsset.address);
    if (panel.contentText) panel.contentText->setText(SpeechInstruction);
}

// Handles one found spot: a tick at the pointer, then the bubble with its voice, and on the last
// spot a timer that advances the game. The early return on a foreign rect also guards the record,
// which is read unchecked below.
void InGameDressPanel::SpeakSubPanel::OnSpotFound(engine::RectTransform* rect, int32_t index, bool isFinish) {
    engine::GameObject* layout = positionObj.get();
    // Only this panel's own spots (the question panel dispatches the same event).
    if (!layout || !rect || !rect->gameObject()->isChildOf(layout)) return;
    InGameDressPanel& panel = *inGameDressPanel;
    if (auto tick = UIEffectManager::ShowEffectMousePosition(RightEffectPath)) {
        // The largest float keeps the tick on screen until CloseRightEffects sets its close time
        // to 0.
        tick->SetCloseTime(std::numeric_limits<float>::max());
        rightEffectList.push_back(std::move(tick));
    }
    auto& sounds = panel.dressGamePlayData->soundDataArray;
    // With 3 sound entries, index 2 is the last valid one; 3 or -1 gives a null sound. That is
    // only logged, so a last spot without a line still finishes the phase.
    SoundData* sound = index >= 0 && static_cast<size_t>(index) < sounds.size() ? &sounds[static_cast<size_t>(index)]
                                                                               : nullptr;
    if (sound) ShowBubble(*sound, rect->position());
    else engine::Log::error("InGameDressPanel: no speech line for spot " + std::to_string(index));
    if (!isFinish) return;
    // This fallback stands when the spot has no line, its key is invalid or its clip does not
    // load. Otherwise a 2.5 second clip waits 2.5 plus FinishAfterVoiceSeconds, so the voice can
    // end before the game moves on.
    float delay = FinishWithoutVoiceSeconds;
    if (sound && sound->speakClip.runtimeKeyIsValid())
        if (engine::AudioClipPtr clip = AudioSourceManager::GetAudioClip(sound->speakClip))
            delay = static_cast<float>(clip->length()) + FinishAfterVoiceSeconds;
    // A repeated finish replaces the pending timer, so SetNextData is not called twice.
    removeTimer(finishTimer);
    if (FrameTimerManager* timers = FrameTimerManager::Instance()) {
        engine::Ref<InGameCanvas> canvas = panel.inGameCanvas;
        finishTimer = timers->SetTimer(
            [this, canvas] {
                // The id is cleared before SetNextData, so if that call leads to End, no timer
                // that has already fired gets removed.
                finishTimer = -1;
                if (InGameCanvas* c = canvas.get()) c->SetNextData();
            },
            delay, 1, 0);
    }
    if (panel.wrongBtn) panel.wrongBtn->gameObject()->setActive(false);
    if (panel.tipsBtn) panel.tipsBtn->gameObject()->setActive(false);
    CloseRightEffects();
}

// Shows the line in the short or the long bubble and restarts everything the previous line may
// have left running: typing, scale tween, speaking timer and voice. Each is stopped before its
// replacement starts.
void InGameDressPanel::SpeakSubPanel::ShowBubble(SoundData& data, engine::Vector3 position) {
    InGameDressPanel& panel = *inGameDressPanel;
    if (panel.speakItemObj) panel.speakItemObj->setActive(false);
    if (panel.speakItemLongObj) panel.speakItemLongObj->setActive(false);
    // The length is counted in UTF-16 units, not bytes: a common Chinese character counts as 1
    // although it takes 3 bytes in UTF-8. A length equal to LongBubbleFrom already takes the long
    // bubble.
    const bool isShort = UIUtils::Utf16Length(data.speakStr) < LongBubbleFrom;
    engine::GameObject* bubble = (isShort ? panel.speakItemObj : panel.speakItemLongObj).get();
    if (!bubble) return;
    bubble->setActive(true);
    bubbleTyping.kill();
    if (engine::GameObject* speak = bubble->findChild("SpeakText"))
        if (auto* text = speak->getComponent<engine::Text>()) {
            if (!isShort) {
                // The whole line is set first so that AutoSet measures its final text; DoText
                // starts typing only afterwards.
                text->setText(data.speakStr);
                if (auto* fit = speak->getComponent<AutoSetTextSize>()) fit->AutoSet(true);
            }
            bubbleTyping = UIUtils::DoText(*text, data.speakStr);
        }
    if (auto* tips = bubble->getComponent<UITipsShow>()) tips->SetWorldPosition(position);
    bubbleScale.kill();
    // Starting from zero in x and y lets the bubble grow to 1; OutBack overshoots slightly before
    // it settles.
    bubble->transform()->setLocalScale({0, 0, 1});
    bubbleScale = engine::UITweens::scale(*bubble->transform(), 1.0f, BubbleScaleSeconds).setEase(engine::Ease::OutBack);
    // The previous line's timer would otherwise fire during this one and switch off an animator
    // that is in use again.
    RemoveSpeakingTimer();
    AudioSourceManager::StopGameSound();
    engine::GameObject* speaking = bubble->findChild("SpeakingImage");
    auto* animator = speaking ? speaking->getComponent<TweenSequenceComponent>() : nullptr;
    engine::AudioClipPtr clip;
    if (data.speakClip.runtimeKeyIsValid()) clip = AudioSourceManager::GetAudioClip(data.speakClip);
    // Without a voice the speaking animation stays off and no timer is needed; the text remains
    // readable.
    if (!clip) {
        if (animator) animator->setEnabled(false);
        return;
    }
    AudioSourceManager::PlayGameSound(&data.speakClip, 1);
    if (!animator) return;
    animator->setEnabled(true);
    if (FrameTimerManager* timers = FrameTimerManager::Instance()) {
        engine::Ref<TweenSequenceComponent> held = animator;
        // Runs once when the clip ends. The animator is held through a Ref because the bubble can
        // be destroyed before then.
        timerIndex = timers->SetTimer(
            [this, held] {
                timerIndex = -1;
                if (TweenSequenceComponent* a = held.get()) a->setEnabled(false);
            },
            static_cast<float>(clip->length()), 1, 0);
    }
}

void InGameDressPanel::SpeakSubPanel::OnWrongBtnClick() { UIUtils::OnWrongBtnClick(); }

void InGameDressPanel::SpeakSubPanel::RemoveSpeakingTimer() { removeTimer(timerIndex); }

void InGameDressPanel::SpeakSubPanel::CloseRightEffects() {
    for (auto& effect : rightEffectList)
        if (effect) effect->SetCloseTime(0);
    rightEffectList.clear();
}

// Leaves the speech phase. Listening stops and the pending advance is cancelled before the layout
// check, so both happen even if no spots were ever shown.
void InGameDressPanel::SpeakSubPanel::End() {
    event.OnDisable();
    // A pending advance belongs to the record being left.
    removeTimer(finishTimer);
    engine::GameObject* layout = positionObj.get();
    // The remaining cleanup runs only while a spot layout exists, so a second End stops here.
    if (!layout) return;
    engine::destroyImmediate(layout);
    positionObj = nullptr;
    InGameDressPanel& panel = *inGameDressPanel;
    if (panel.wrongBtn) panel.wrongBtn->gameObject()->setActive(false);
    if (panel.tipsBtn) panel.tipsBtn->gameObject()->setActive(false);
    RemoveSpeakingTimer();
    AudioSourceManager::StopGameSound();
    CloseRightEffects();
    bubbleScale.kill();
    bubbleTyping.kill();
}
