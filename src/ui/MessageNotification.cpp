/*
 * Shows toasts from a pool of reusable views. Show makes sure the popup exists, GetItemView hands
 * out a free view or builds one, and the view's completion callback puts it back in unusedQueue.
 * curShowingNum counts the running toasts, and the popup is switched off once it falls to 0.
 */
#include "ui/MessageNotification.h"

#include "engine/core/World.h"
#include "ui/NotificationManager.h"
#include "core/UIElementBuilder.h"

engine::Ref<MessageNotification> MessageNotification::Instance;

void MessageNotification::Show(const std::string& contentStr) {
    // A popup already marked for destruction can still be reached through Instance, so it has to
    // be replaced as well.
    if (!Instance || Instance->gameObject()->isDestroying())
        Instance = NotificationManager::ShowNotification<MessageNotification>(PrefabPath);
    if (Instance) Instance->ShowSelf(contentStr);
}

void MessageNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        messageItemObj = elements->Get(0);
        if (engine::GameObject* grid = elements->Get(1)) gridRectTransform = grid->rectTransform();
        engine::destroyImmediate(elements);
    }
    if (messageItemObj) messageItemObj->setActive(false);
}

void MessageNotification::onDestroy() {
    // Another copy being destroyed must not clear the reference to the current popup.
    if (Instance.get() == this) Instance = nullptr;
    unusedQueue.clear();
}

void MessageNotification::ShowSelf(const std::string& contentStr) {
    // The popup switched itself off after its last toast, so it is enabled before an item starts.
    gameObject()->setActive(true);
    if (MessageItemView* item = GetItemView()) {
        item->Show(contentStr);
        ++curShowingNum;
    }
}

MessageItemView* MessageNotification::GetItemView() {
    while (!unusedQueue.empty()) {
        MessageItemView* item = unusedQueue.front();
        unusedQueue.pop_front();
        // Views whose object is gone leave the queue here, though items_ still owns them.
        if (item->Alive()) return item;
    }
    if (!messageItemObj) return nullptr;
    engine::GameObject* parent = gridRectTransform ? gridRectTransform->gameObject() : gameObject();
    engine::GameObject* copy = engine::instantiate(*messageItemObj, parent);
    items_.push_back(std::make_unique<MessageItemView>(copy, [this](MessageItemView& item) { OnItemFinished(item); }));
    return items_.back().get();
}

void MessageNotification::OnItemFinished(MessageItemView& item) {
    if (item.gameObject) item.gameObject->setActive(false);
    // Added at the back while GetItemView takes from the front, so the view idle longest is reused
    // first.
    unusedQueue.push_back(&item);
    --curShowingNum;
    CheckShowingNum();
}

void MessageNotification::CheckShowingNum() {
    if (curShowingNum <= 0) {
        curShowingNum = 0;
        gameObject()->setActive(false);
    }
}
