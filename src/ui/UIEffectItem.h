#pragma once
// The root component of every effect template: its lifetime, whether a closed
// copy is destroyed instead of kept, and the animation parts under it.
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "ui/IUIEffect.h"

class UIEffectItem : public engine::Component {
public:
    float lifeTime = 5;
    bool isDestroyOnFinish = false;
    std::vector<IUIEffect*> uiEffectArray;

    UIEffectItem() = default;
    // Copies collect their own parts (CollectEffects).
    UIEffectItem(const UIEffectItem& other)
        : engine::Component(other), lifeTime(other.lifeTime), isDestroyOnFinish(other.isDestroyOnFinish) {}

    // Every IUIEffect under the root, inactive objects included.
    void CollectEffects();
    void Show();
    void Hide();

    static void describeFields(engine::RecordType<UIEffectItem>& t) {
        t.setName("UIEffectItem");
        t.field("lifeTime", &UIEffectItem::lifeTime);
        t.field("isDestroyOnFinish", &UIEffectItem::isDestroyOnFinish);
    }
};
