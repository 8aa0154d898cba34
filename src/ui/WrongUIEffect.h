#pragma once
// The cross of a wrong tap: the background fills, then the icon.
// Element list: 0 background image, 1 icon image.
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "ui/IUIEffect.h"

class WrongUIEffect : public engine::Component, public IUIEffect {
public:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> iconImage;

    WrongUIEffect() = default;
    WrongUIEffect(const WrongUIEffect& other) : engine::Component(other) {}

    void awake() override;
    void onDestroy() override { Hide(); }
    void Show() override;
    void Hide() override;

    static void describeFields(engine::RecordType<WrongUIEffect>& t) { t.setName("WrongUIEffect"); }

private:
    engine::Sequence sequence_;
};
