#pragma once
// The record of one effect copy. Callers move the copy through rectTransform
// and change when it closes with SetCloseTime (game time, seconds).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "ui/UIEffectItem.h"

class EffectData {
public:
    virtual ~EffectData() = default;

    std::string loadStr;
    engine::Ref<UIEffectItem> effectItem;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::RectTransform> rectTransform;
    float closeTime = 0;

    void SetCloseTime(float time) { closeTime = time; }
};

// The manager's view: showing and hiding the copy.
class EffectDataForManager : public EffectData {
public:
    // closeTime = now + lifeTime; activates the copy above its siblings.
    void Show();
    // Deactivates the copy.
    void Hide();
};
