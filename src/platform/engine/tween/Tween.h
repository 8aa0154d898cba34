#pragma once
// A weak handle to a tween or sequence: safe to keep and use after the tween
// has ended (it then reads as inactive and ignores every call). Settings chain
// and take effect only before the tween's first update.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenTarget.h"

#include <functional>
#include <memory>

namespace engine {

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenNode>& node) : node_(node) {}

    // True from creation until killed (also while waiting in its delay or paused).
    // A nested tween reads as active while its sequence is.
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;
    bool isNested() const;
    // Stops where it is; with complete, jumps to the end and fires completion
    // first (not for infinite loops). Inactive or nested tweens: nothing happens.
    void kill(bool complete = false);
    void pause();
    void play();
    // Forgets the tween (the handle reads as inactive).
    void reset() { node_.reset(); }

    Tween& setEase(Ease ease);
    Tween& setEase(EaseFunction ease);
    // A single tween waits once, before its first loop. On a sequence the delay
    // is an interval at its start that repeats with every loop.
    Tween& setDelay(float seconds);
    // Count includes the first run; 0 means 1, -1 (any negative) forever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // True: advance by the unscaled (real) delta, ignoring the time scale.
    Tween& setUpdate(bool unscaled);
    Tween& setTarget(TweenTarget target);
    // Once, when the last loop ends; never with infinite loops.
    Tween& onComplete(Callback callback);
    // After every loop.
    Tween& onStepComplete(Callback callback);
    // Whenever the tween is killed, for whatever reason (completion included).
    Tween& onKill(Callback callback);

    // One loop's length; elapsed playback over all loops; finished loops.
    float duration() const;
    float elapsed() const;
    int completedLoops() const;

    // The node behind the handle, or null once it is gone.
    std::shared_ptr<TweenNode> node() const { return node_.lock(); }

protected:
    // The node when it may still be configured, else null (and a warning).
    std::shared_ptr<TweenNode> configurable(const char* what) const;
    std::shared_ptr<TweenNode> controllable(const char* what) const;

    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
