/*
 * Steps through the speeches of a record with two counters: curIndex picks the speech, speakIndex
 * the line in it. SetData resets both and shows the first line; each tap goes to OnNextBtnClick,
 * which finishes a running tween or moves the counters and calls ShowLine. Fade and typing share
 * the one tween member, so killing or finishing it acts on whichever is running.
 */
#include "gameplay/screens/InGameStroyPanel.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "gameplay/screens/InGameCanvas.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

void InGameStroyPanel::awake() {
    LookUpElements();
    if (nextBtn) nextBtn->onClick().addListener([this] { OnNextBtnClick(); });
}

// Runs once, even if the list is missing, because the list is destroyed after use. The numbers
// must match the order of its entries.
void InGameStroyPanel::LookUpElements() {
    if (elementsLookedUp_) return;
    elementsLookedUp_ = true;
    auto* elements = gameObject()->getComponent<UIElementBuilder>();
    if (!elements) {
        engine::Log::error("InGameStroyPanel: no element list on " + gameObject()->name());
        return;
    }
    stroyModeObj = elements->Get(0);
    if (stroyModeObj) stroyModeCanvasGroup = stroyModeObj->getComponent<engine::CanvasGroup>();
    nameText = elements->GetComponentAt<engine::Text>(1);
    messageText = elements->GetComponentAt<engine::Text>(2);
    nextBtn = elements->GetComponentAt<engine::Button>(3);
    engine::destroyImmediate(elements);
}

void InGameStroyPanel::SetParent(engine::Component* parent) { inGameCanvas = dynamic_cast<InGameCanvas*>(parent); }

void InGameStroyPanel::SetData(std::shared_ptr<BaseGamePlayData> record) {
    data = std::dynamic_pointer_cast<StroyGamePlayData>(record);
    if (!data) {
        // A line typing or fading for the previous record stops where it is.
        tween.kill();
        SetShown(false);
        return;
    }
    SetShown(true);
    curIndex = 0;
    speakIndex = 0;
    // A dialogue without speeches shows an empty box; the first tap ends it.
    if (data->speakDataArray.empty()) {
        if (messageText) messageText->setText("");
        return;
    }
    ShowLine(0, 0);
}

void InGameStroyPanel::SetShown(bool shown) {
    gameObject()->setActive(shown);
    if (stroyModeObj) stroyModeObj->setActive(shown);
}

void InGameStroyPanel::ShowLine(int32_t speechIndex, int32_t line) {
    SpeakData& speech = data->speakDataArray[static_cast<size_t>(speechIndex)];
    // A speech without texts yields an empty line instead of an index past the end.
    const std::string text = static_cast<size_t>(line) < speech.speakTextArray.size()
                                 ? speech.speakTextArray[static_cast<size_t>(line)]
                                 : std::string();
    tween.kill();
    if (!lastTalkName || *lastTalkName != speech.nameText) {
        lastTalkName = speech.nameText;
        if (nameText) nameText->setText(speech.nameText);
        // Clears the previous speaker's words, which would otherwise stand under the new name
        // during the fade.
        if (messageText) messageText->setText("");
        if (stroyModeCanvasGroup) {
            tween = UIUtils::DoFade(*stroyModeCanvasGroup, 1, FadeSeconds);
            // The text is captured by value because the local is gone when the fade ends. TypeLine
            // then puts the typing tween in the fade's place.
            tween.onComplete([this, text] { TypeLine(text); });
        } else {
            TypeLine(text);
        }
    } else {
        if (nameText) nameText->setText(speech.nameText);
        TypeLine(text);
    }
    PlayVoice(speech, line);
}

void InGameStroyPanel::TypeLine(const std::string& text) {
    if (messageText) tween = UIUtils::DoText(*messageText, text);
}

void InGameStroyPanel::PlayVoice(SpeakData& speech, int32_t line) {
    engine::AssetReference* clip = static_cast<size_t>(line) < speech.audioClipAssetReferenceArray.size()
                                       ? &speech.audioClipAssetReferenceArray[static_cast<size_t>(line)]
                                       : nullptr;
    // Stopped even when the new line has no clip, so the old voice does not run on over it.
    AudioSourceManager::StopGameSound();
    if (!clip) return;
    // ShowLine has already set lastTalkName to this speech's speaker, so it must do so before
    // calling here.
    if (lastTalkName && *lastTalkName == MainCharacterName)
        AudioSourceManager::PlayMainCharacterSound(clip, 1);
    else
        AudioSourceManager::PlayGameSound(clip, 1);
}

void InGameStroyPanel::OnNextBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    if (!data) return;
    // A tap that finishes a tween is used up by that and does not advance the line.
    if (UIUtils::FinishTween(tween, true)) return;
    const auto& speeches = data->speakDataArray;
    ++speakIndex;
    if (static_cast<size_t>(curIndex) < speeches.size() &&
        static_cast<size_t>(speakIndex) >= speeches[static_cast<size_t>(curIndex)].speakTextArray.size()) {
        ++curIndex;
        speakIndex = 0;
    }
    if (static_cast<size_t>(curIndex) >= speeches.size()) {
        // Only once: a further tap before the scene changes does nothing.
        data.reset();
        if (InGameCanvas* canvas = inGameCanvas.get()) canvas->SetNextData();
        return;
    }
    ShowLine(curIndex, speakIndex);
}
