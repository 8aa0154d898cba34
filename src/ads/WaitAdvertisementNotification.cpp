/*
 * Opens the waiting popup and, if one was created, gives it its text and the caller's cancel
 * action.
 */
#include "ads/WaitAdvertisementNotification.h"

#include "ui/NotificationManager.h"

WaitAdvertisementNotification* WaitAdvertisementNotification::Show(std::function<void()> onCancel) {
    auto* popup = NotificationManager::ShowNotification<WaitAdvertisementNotification>(PrefabPath);
    // Confirm only dismisses: the request keeps waiting.
    if (popup) popup->Present(ContentStr, nullptr, std::move(onCancel));
    return popup;
}
