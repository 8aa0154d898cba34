/*
 * Takes the widgets and the current level's data in awake, shows page 0 there, and from then on
 * moves forward through start button clicks. The state carried from click to click is curIndex and
 * tween: ShowPage starts the text tween, and the click handler either completes it or advances the
 * index. A missing widget, level or SceneManager is logged or skipped, so the screen still comes
 * up with whatever it has.
 */
#include "gameplay/screens/PreGameCanvas.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/World.h"
#include "gameplay/OneGameData.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

void PreGameCanvas::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        numImageObj = elements->Get(0);
        titleText = elements->GetComponentAt<engine::Text>(1);
        messageText = elements->GetComponentAt<engine::Text>(2);
        startBtn = elements->GetComponentAt<engine::Button>(3);
        // Must follow the last read: the list is gone once this returns, and the refs filled above
        // are what remains of it.
        engine::destroyImmediate(elements);
    } else {
        engine::Log::error("PreGameCanvas: no element list on " + gameObject()->name());
    }
    if (numImageObj) imageNumEasy = numImageObj->getComponent<ImageNumEasy>();
    try {
        // The throw lands in the catch below, so a missing manager and an exception from
        // GetCurOneGameData end the same way: one log line, and preGameData stays null.
        if (!SceneManager::Instance) throw std::logic_error("no SceneManager");
        preGameData = SceneManager::Instance->GetCurOneGameData().preGameData;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("PreGameCanvas has no level: ") + e.what());
    }
    if (startBtn) {
        engine::Ref<PreGameCanvas> self(this);
        startBtn->onClick().addListener([self] {
            if (self) self->OnStartBtnClick();
        });
    }
    curIndex = 0;
    ShowPage(curIndex);
}

void PreGameCanvas::start() {
    if (preGameData) AudioSourceManager::PlayBgm(&preGameData->bgm, 1);
    AudioSourceManager::PlayBgm2(nullptr, 1);
}

void PreGameCanvas::onDestroy() {
    if (tween.isActive()) tween.kill(false);
}

void PreGameCanvas::visitRefs(engine::RefVisitor& visitor) {
    visitor(numImageObj);
    visitor(titleText);
    visitor(messageText);
    visitor(startBtn);
    visitor(imageNumEasy);
}

int32_t PreGameCanvas::PageCount() const {
    // Without level data the count is 0, so IsFinish is already true and the first click goes on
    // to the in-game scene.
    return preGameData ? static_cast<int32_t>(preGameData->levelInfoDataArray.size()) : 0;
}

bool PreGameCanvas::IsFinish() const { return curIndex >= PageCount(); }

void PreGameCanvas::ShowPage(int32_t index) {
    if (!preGameData || index < 0 || index >= PageCount()) return;
    const PreGameInfoData& page = preGameData->levelInfoDataArray[index];
    if (imageNumEasy) {
        try {
            imageNumEasy->SetNum(preGameData->chapterIndex);
        } catch (const std::exception& e) {
            engine::Log::error("PreGameCanvas cannot show chapter " + std::to_string(preGameData->chapterIndex) + ": " +
                               e.what());
        }
    }
    if (titleText) titleText->setText(page.title);
    // The old page's tween is stopped first, because it would go on writing into the same
    // messageText. The empty handle then leaves nothing for the next click to finish when
    // messageText is missing.
    if (tween.isActive()) tween.kill(false);
    tween = engine::Tween();
    if (messageText) {
        engine::Tween typing = UIUtils::DoText(*messageText, page.content);
        typing.setDelay(TypingDelay);
        tween = typing;
    }
}

void PreGameCanvas::OnStartBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // Typing (or waiting to type): show the whole text first.
    if (UIUtils::FinishTween(tween, true)) return;
    // With three pages the index runs 0, 1, 2; the click that makes it 3 satisfies IsFinish and
    // loads the level.
    ++curIndex;
    if (IsFinish()) {
        if (SceneManager* scenes = SceneManager::Instance.get()) scenes->ChangeScene(InGameSceneAddress);
        else engine::Log::error("PreGameCanvas: no SceneManager to start the level");
        return;
    }
    ShowPage(curIndex);
}
