#pragma once
// The two-step fill of the tick and cross effects: both images start empty;
// the background fills over 0.25 s and, from 0.125 s, the icon over 0.25 s.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

class EffectFills {
public:
    static constexpr float FillDuration = 0.25f;
    static constexpr float IconStart = 0.125f;

    static engine::Sequence Play(engine::Component& owner, engine::Image* background, engine::Image* icon);
};
