#pragma once
// The toast list: short one-line messages, each on its own item with its own
// show-and-fade animation; several can play at once. Items are reused, never
// destroyed; the popup hides when the last animation has finished.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "ui/BaseNotificationBehaviour.h"
#include "ui/MessageItemView.h"

class MessageNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/MessageNotification.prefab";
    static engine::Ref<MessageNotification> Instance;

    engine::Ref<engine::GameObject> messageItemObj;
    engine::Ref<engine::RectTransform> gridRectTransform;
    std::deque<MessageItemView*> unusedQueue;
    int curShowingNum = 0;

    bool isDontDestroy() const override { return true; }

    static void Show(const std::string& contentStr);

    MessageNotification() = default;
    // Copies start with no items.
    MessageNotification(const MessageNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;
    void onDestroy() override;

    void ShowSelf(const std::string& contentStr);
    MessageItemView* GetItemView();
    // Every item made so far (in creation order).
    const std::vector<std::unique_ptr<MessageItemView>>& Items() const { return items_; }

    static void describeFields(engine::RecordType<MessageNotification>& t) { t.setName("MessageNotification"); }

private:
    void OnItemFinished(MessageItemView& item);
    void CheckShowingNum();

    std::vector<std::unique_ptr<MessageItemView>> items_;
};
