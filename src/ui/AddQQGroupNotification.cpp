/*
 * Shows a configured group number as pictures and copies it on confirm. awake takes two parts from
 * the element list, passes the number to ImageNumEasy and hooks up the button; the display and the
 * click each read the number through QQGroup at their own moment.
 */
#include "ui/AddQQGroupNotification.h"

#include <string>

#include "engine/android/Clipboard.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/MessageNotification.h"
#include "core/UIElementBuilder.h"

int64_t AddQQGroupNotification::QQGroup() {
    // The manager is tested before its setting is touched. The fallback 0 is shown and copied like
    // any other number.
    if (!SceneManager::Instance || !SceneManager::Instance->uiGlobalSetting) return 0;
    return SceneManager::Instance->uiGlobalSetting->qqGroup;
}

void AddQQGroupNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        numGridObj = elements->Get(0);
        confirmBtn = elements->GetComponentAt<engine::Button>(1);
        engine::destroyImmediate(elements);
    }
    if (numGridObj) imageNumEasy = numGridObj->getComponent<ImageNumEasy>();
    try {
        if (imageNumEasy) imageNumEasy->SetNum(QQGroup());
    } catch (const std::exception& e) {
        // A number the template cannot show must not cost the dialog its button.
        engine::Log::error(std::string("AddQQGroupNotification: ") + e.what());
    }
    if (confirmBtn) confirmBtn->onClick().addListener([this] { OnConfirmBtnClick(); });
}

void AddQQGroupNotification::OnConfirmBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // The dialog is hidden, not destroyed, so the rest of the method still runs on a live object.
    gameObject()->setActive(false);
    engine::Clipboard::current().setText(std::to_string(QQGroup()));
    MessageNotification::Show(CopiedMessage);
}
