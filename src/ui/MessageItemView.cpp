/*
 * Binds a toast object to its text and its animation, adding a UITweenSequence when the object has
 * none.
 */
#include "ui/MessageItemView.h"

MessageItemView::MessageItemView(engine::GameObject* go, std::function<void(MessageItemView&)> onFinished)
    : gameObject(go), rect(go->rectTransform()) {
    if (engine::GameObject* first = go->child(0)) text = first->getComponent<engine::Text>();
    sequence = go->getComponent<UITweenSequence>();
    if (!sequence) sequence = go->addComponent<UITweenSequence>();
    // The listener captures this, so the view must not move or die while the sequence can still
    // complete; MessageNotification holds its views by unique_ptr, which keeps their addresses
    // stable.
    sequence->onComplete().addListener([this, onFinished = std::move(onFinished)] { onFinished(*this); });
}

void MessageItemView::Show(const std::string& contentStr) {
    if (!gameObject) return;
    if (text) text->setText(contentStr);
    gameObject->setAsLastSibling();
    gameObject->setActive(true);
    if (sequence) sequence->Play();
}
