#pragma once
// Tweens of plain values through a getter and a setter: float, Vector2,
// Vector3, Color (all channels) and the alpha of a colour.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/LeafTween.h"

#include <concepts>
#include <functional>

namespace engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Color>;

namespace tween_detail {
inline float mix(float a, float b, double e) { return static_cast<float>(a + (static_cast<double>(b) - a) * e); }
inline Vector2 mix(Vector2 a, Vector2 b, double e) { return {mix(a.x, b.x, e), mix(a.y, b.y, e)}; }
inline Vector3 mix(Vector3 a, Vector3 b, double e) { return {mix(a.x, b.x, e), mix(a.y, b.y, e), mix(a.z, b.z, e)}; }
inline Color mix(Color a, Color b, double e) {
    return {mix(a.r, b.r, e), mix(a.g, b.g, e), mix(a.b, b.b, e), mix(a.a, b.a, e)};
}
}  // namespace tween_detail

template <TweenValue T>
class ValueTween : public LeafTween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : LeafTween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    void captureStart() override { start_ = getter_ ? getter_() : T{}; }
    void applyProgress(double e) override {
        if (setter_) setter_(tween_detail::mix(start_, end_, e));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// Animates only the alpha; red, green and blue are read back each time, so
// other changes to them are kept.
class AlphaTween : public LeafTween {
public:
    AlphaTween(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, double duration)
        : LeafTween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endAlpha) {}

protected:
    void captureStart() override { start_ = getter_ ? getter_().a : 0.0f; }
    void applyProgress(double e) override {
        if (!setter_) return;
        Color c = getter_ ? getter_() : Color{};
        c.a = tween_detail::mix(start_, end_, e);
        setter_(c);
    }

private:
    std::function<Color()> getter_;
    std::function<void(Color)> setter_;
    float start_ = 0;
    float end_;
};

}  // namespace engine
