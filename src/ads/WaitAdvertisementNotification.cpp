#include "ads/WaitAdvertisementNotification.h"

#include "engine/core/World.h"
#include "ui/NotificationManager.h"
#include "ui/UIElementBuilder.h"

WaitAdvertisementNotification* WaitAdvertisementNotification::Show(std::function<void()> onCancel) {
    auto* popup = NotificationManager::ShowNotification<WaitAdvertisementNotification>(PrefabPath);
    if (!popup) return nullptr;
    popup->onConfirmAction = nullptr;
    popup->onCancelAction = std::move(onCancel);
    if (popup->contentText) popup->contentText->setText(ContentStr);
    if (popup->autoSetTextSize) popup->autoSetTextSize->AutoSet(true);
    return popup;
}

void WaitAdvertisementNotification::awake() {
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

void WaitAdvertisementNotification::OnConfirmBtnClick() {
    auto action = onConfirmAction;  // the action may show this popup again
    if (action) action();
    gameObject()->setActive(false);
}

void WaitAdvertisementNotification::OnCancelBtnClick() {
    auto action = onCancelAction;
    if (action) action();
    gameObject()->setActive(false);
}
