/*
 * Forwards every call to the one manager that TweenManager::global() returns and keeps no state of
 * its own. A tween made here joins that manager's list and moves only when the manager is updated.
 * The kill and clear calls work on the same list, so they also reach tweens that were added to the
 * global manager directly.
 */
#pragma once
// The tween engine's entry points on the global manager, which the frame
// loop advances in its tween pass:
//   auto t = Tweens::to(getter, setter, 1.0f, 0.5f, target).setEase(Ease::OutBack).onComplete(done);
//   Tweens::sequence().append(a).join(b).appendInterval(1).appendCallback(fn);
#include "engine/tween/TweenManager.h"

namespace engine {

class Tweens {
public:
    // The manager is a function-local static, built on the first call.
    static TweenManager& manager() { return TweenManager::global(); }

    // T is deduced from the end value alone, since type_identity_t keeps both functions out of
    // deduction. That lets plain lambdas be passed for them: an end of 1.0f makes T float.
    template <TweenValue T>
    static Tween to(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                    TweenTarget target = {}) {
        return manager().to<T>(std::move(getter), std::move(setter), end, duration, std::move(target));
    }
    static Tween toFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                         float duration, TweenTarget target = {}, EndClamp clamp = EndClamp::None) {
        return manager().toFloat(std::move(getter), std::move(setter), end, duration, std::move(target), clamp);
    }
    static Tween toAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration, TweenTarget target = {}) {
        return manager().toAlpha(std::move(getter), std::move(setter), endAlpha, duration, std::move(target));
    }
    static Tween toText(std::function<std::string()> getter, std::function<void(std::string)> setter,
                        std::string endText, float duration, TweenTarget target = {}) {
        return manager().toText(std::move(getter), std::move(setter), std::move(endText), duration,
                                std::move(target));
    }
    static Sequence sequence(TweenTarget target = {}) { return manager().sequence(std::move(target)); }

    static void update(double gameDelta, double unscaledDelta) { manager().update(gameDelta, unscaledDelta); }
    // Returns how many tweens were killed; a null identity matches nothing and gives 0.
    static int kill(const void* targetIdentity, bool complete = false) {
        return manager().kill(targetIdentity, complete);
    }
    static int killAll(bool complete = false) { return manager().killAll(complete); }
    static void clear() { manager().clear(); }
};

}  // namespace engine
