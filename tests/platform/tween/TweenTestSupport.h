#pragma once
// Small helpers for driving tweens frame by frame in tests.
#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"

#include <string>

namespace tweentest {

// A float the tween reads and writes, plus a record of the writes.
struct Value {
    float v = 0;
    int writes = 0;
    std::function<float()> getter() { return [this] { return v; }; }
    std::function<void(float)> setter() {
        return [this](float x) {
            v = x;
            ++writes;
        };
    }
    // A linear tween of this value to `end`.
    engine::Tween linearTo(engine::TweenManager& m, float end, float duration) {
        return m.toFloat(getter(), setter(), end, duration).setEase(engine::Ease::Linear);
    }
};

inline void frames(engine::TweenManager& m, int count, float dt) {
    for (int i = 0; i < count; ++i) m.update(dt, dt);
}

}  // namespace tweentest
