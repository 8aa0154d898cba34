#pragma once
// Playback state shared by single tweens and sequences: delay, loops, ease,
// callbacks and kill. Top-level nodes are owned by a TweenManager, nested ones
// by their sequence; user code holds weak Tween handles.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenNode;

// What one playback step may fire. A kill with completion jumps with
// fireProgress off: completion callbacks only.
struct PlayContext {
    TweenNode& root;
    bool fireProgress = true;  // step-complete callbacks and sequence timeline callbacks
    bool fireComplete = true;
    bool aborted() const;
};

class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    using Callback = std::function<void()>;
    virtual ~TweenNode() = default;

    // Settings; changed only before the first update.
    Ease ease = Ease::OutQuad;
    EaseFunction customEase;
    double delay = 0;
    int64_t loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    TweenTarget target;
    Callback onComplete, onStepComplete, onKill;

    bool killed() const { return killed_; }
    bool nested() const { return nested_; }
    bool complete() const { return complete_; }
    // True once the manager has updated it (delay included) or it was nested.
    bool locked() const { return updated_ || nested_; }
    bool infinite() const { return loops < 0; }
    int64_t completedLoops() const { return completedLoops_; }

    // Length of one loop, and of all loops (infinite counted as one).
    virtual double loopDuration() const = 0;
    double fullDuration() const { return loopDuration() * static_cast<double>(infinite() ? 1 : loops); }
    // Elapsed playback time over all loops (delay excluded).
    virtual double elapsed() const = 0;

    // One frame of a top-level tween: delay, then playback; completion kills it.
    void update(double dt);
    // Kill; with complete, first jump to the end and fire completion (not for infinite loops).
    void kill(bool complete);

    // Playback to `time` over all loops; nested tweens may get times before 0.
    virtual void seek(double time, PlayContext& ctx) = 0;
    // Back to the start of the first loop without callbacks.
    virtual void rewind() = 0;
    // To the end of the last loop; only completion callbacks fire.
    virtual void jumpToEnd(PlayContext& ctx) = 0;
    virtual bool targetsAlive() const { return target.isAlive(); }

    // A duration-0 loop with infinite loops: one loop per update.
    virtual void playZeroLengthLoop(PlayContext& ctx) = 0;
    // Killing marks the whole tree first, then runs kill callbacks (nested first).
    virtual void setKilledFlags() { killed_ = true; }
    virtual void fireKillCallbacks() { fire(onKill, "kill"); }

    // Called by a sequence that takes this node in.
    void becomeNested(const std::shared_ptr<TweenNode>& parent);

protected:
    double easeAt(double p) const;
    // Runs a callback; exceptions are logged, never propagated.
    static void fire(const Callback& callback, const char* name);

    bool killed_ = false;
    bool nested_ = false;
    bool updated_ = false;
    bool complete_ = false;
    bool delayDone_ = false;
    double delayElapsed_ = 0;
    int64_t completedLoops_ = 0;
    std::weak_ptr<TweenNode> parent_;
};

}  // namespace engine
