#pragma once
// Plays the tween sequence on the same object with the effect; closing jumps
// it to its end.
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "ui/IUIEffect.h"

class TweenSequenceComponent;

class TweenSequenceEffectItem : public engine::Component, public IUIEffect {
public:
    void Show() override;
    void Hide() override;

    static void describeFields(engine::RecordType<TweenSequenceEffectItem>& t) {
        t.setName("TweenSequenceEffectItem");
    }

private:
    TweenSequenceComponent* Sequence() const;
};
