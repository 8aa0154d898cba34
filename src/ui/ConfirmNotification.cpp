/*
 * Opens the dialog through NotificationManager and hands it the text and both actions; if no popup
 * comes back, the actions are dropped and null is returned.
 */
#include "ui/ConfirmNotification.h"

#include "ui/NotificationManager.h"

ConfirmNotification* ConfirmNotification::Show(const std::string& contentStr, std::function<void()> onConfirm,
                                               std::function<void()> onCancel) {
    auto* popup = NotificationManager::ShowNotification<ConfirmNotification>(PrefabPath);
    if (popup) popup->Present(contentStr, std::move(onConfirm), std::move(onCancel));
    return popup;
}
