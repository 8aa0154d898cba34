#pragma once
// Owns the running tweens and advances them once per frame (the tween pass).
// A tween created before a pass starts in that pass; one created during the
// pass (in a callback) first advances in the next one. Main thread only.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Option of the float tween: clamp the end value to [0, 1] (fill amounts).
enum class EndClamp { None, Unit };

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    // Drops every tween without running callbacks.
    ~TweenManager() = default;

    // The manager the frame loop drives (see Tweens).
    static TweenManager& global();

    // A tween of a float, Vector2, Vector3 or Color (all channels) from the
    // value read at its start to `end`. The value type follows `end`.
    template <TweenValue T>
    Tween to(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
             T end, float duration, TweenTarget target = {}) {
        return add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration),
                   std::move(target));
    }
    Tween toFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                  TweenTarget target = {}, EndClamp clamp = EndClamp::None);
    // Only the alpha of a colour; red, green and blue stay as they are.
    Tween toAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration,
                  TweenTarget target = {});
    // Typed text: reveals `endText` over the duration (see TypedText).
    Tween toText(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText,
                 float duration, TweenTarget target = {});
    Sequence sequence(TweenTarget target = {});

    // The tween pass: game-time tweens by gameDelta, unscaled ones by unscaledDelta.
    void update(double gameDelta, double unscaledDelta);

    // Kills every top-level tween whose target identity is `identity`
    // (nested tweens are matched through their sequence's own target only).
    int kill(const void* identity, bool complete = false);
    int killAll(bool complete = false);
    // Drops every tween without any callback (a world being torn down, tests).
    void clear();
    // Top-level tweens not yet killed.
    int activeCount() const;

private:
    Tween add(std::shared_ptr<TweenNode> node, TweenTarget target);
    void removeDead();

    std::vector<std::shared_ptr<TweenNode>> tweens_;
    bool updating_ = false;
    int busy_ = 0;  // loops over tweens_ in progress (callbacks may re-enter)
};

}  // namespace engine
