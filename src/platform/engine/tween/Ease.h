#pragma once
// Easing curves: progress p in [0, 1] -> eased progress (back and elastic overshoot).
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// A caller-supplied curve; it should map 0 to 0 and 1 to 1.
using EaseFunction = std::function<float(float)>;

double easeValue(Ease ease, double p);

}  // namespace engine
