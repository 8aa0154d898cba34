#pragma once
// One toast of the toast list: its object, rectangle, text (on the first
// child) and show-and-fade animation.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UITweenSequence.h"

class MessageItemView {
public:
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> text;
    engine::Ref<UITweenSequence> sequence;

    // Wraps `go`; `onFinished` runs when its animation completes.
    MessageItemView(engine::GameObject* go, std::function<void(MessageItemView&)> onFinished);

    // Text set, moved last, shown, animation started.
    void Show(const std::string& contentStr);
    bool Alive() const { return static_cast<bool>(gameObject); }
};
