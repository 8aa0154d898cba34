#include "ui/ConfirmNotification.h"

#include "engine/core/World.h"
#include "ui/NotificationManager.h"
#include "ui/UIElementBuilder.h"

ConfirmNotification* ConfirmNotification::Show(const std::string& contentStr, std::function<void()> onConfirm,
                                               std::function<void()> onCancel) {
    auto* popup = NotificationManager::ShowNotification<ConfirmNotification>(PrefabPath);
    if (!popup) return nullptr;
    popup->onConfirmAction = std::move(onConfirm);
    popup->onCancelAction = std::move(onCancel);
    if (popup->contentText) popup->contentText->setText(contentStr);
    if (popup->autoSetTextSize) popup->autoSetTextSize->AutoSet(true);
    return popup;
}

void ConfirmNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        contentText = elements->GetComponentAt<engine::Text>(0);
        confirmBtn = elements->GetComponentAt<engine::Button>(1);
        cancelBtn = elements->GetComponentAt<engine::Button>(2);
        engine::destroyImmediate(elements);
    }
    if (contentText) autoSetTextSize = contentText->gameObject()->getComponent<AutoSetTextSize>();
    if (confirmBtn) confirmBtn->onClick().addListener([this] { OnConfirmBtnClick(); });
    if (cancelBtn) cancelBtn->onClick().addListener([this] { OnCancelBtnClick(); });
}

void ConfirmNotification::OnConfirmBtnClick() {
    auto action = onConfirmAction;
    if (action) action();
    gameObject()->setActive(false);
}

void ConfirmNotification::OnCancelBtnClick() {
    auto action = onCancelAction;
    if (action) action();
    gameObject()->setActive(false);
}
