#pragma once
// The tick of a right answer: the background fills, then the icon, while the
// stars twinkle for as long as it is shown.
// Element list: 0 background image, 1 icon image, 2 star group.
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "ui/IUIEffect.h"

class RightUIEffect : public engine::Component, public IUIEffect {
public:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> iconImage;
    std::vector<engine::Ref<engine::Image>> starImages;

    RightUIEffect() = default;
    RightUIEffect(const RightUIEffect& other) : engine::Component(other) {}

    void awake() override;
    void onDestroy() override { Hide(); }
    void Show() override;
    void Hide() override;

    static void describeFields(engine::RecordType<RightUIEffect>& t) { t.setName("RightUIEffect"); }

private:
    engine::Sequence sequence_;
    std::vector<engine::Sequence> starTweens_;
};
