/*
 * Runs the playback steps common to all nodes: delay, one step forward, completion and kill,
 * leaving the movement itself to the virtual seek and jumpToEnd. Both update and kill finish by
 * marking the node killed and then firing the kill callbacks, so a callback already sees it as
 * killed. Callbacks can also kill the node midway, hence the second look at killed_ after
 * playback.
 */
#include "engine/tween/TweenNode.h"

#include "engine/base/Log.h"

#include <exception>
#include <string>

namespace engine {

bool PlayContext::aborted() const { return root.killed(); }

void TweenNode::update(double dt) {
    if (killed_) return;
    updated_ = true;
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return;
        // With a delay of 0.5, two steps of 0.3 add up to 0.6, so 0.1 is played now.
        dt = delayElapsed_ - delay;  // time left over after the delay plays now
        delayDone_ = true;
    }
    PlayContext ctx{*this};
    // Elapsed time cannot tell loops of length 0 apart, so endless ones are not driven by seek.
    if (infinite() && loopDuration() <= 0)
        playZeroLengthLoop(ctx);
    else
        seek(elapsed() + dt, ctx);
    if (killed_) return;
    if (complete_) {
        setKilledFlags();
        fireKillCallbacks();
    }
}

void TweenNode::kill(bool complete) {
    if (killed_) return;
    if (complete && !infinite() && !complete_) {
        delayDone_ = true;
        PlayContext ctx{*this, false, true};
        try {
            jumpToEnd(ctx);
        } catch (const std::exception& e) {
            Log::error(std::string("Tween completion failed: ") + e.what());
        } catch (...) {
            Log::error("Tween completion failed: unknown exception");
        }
        if (killed_) return;  // killed again from its completion callback
    }
    setKilledFlags();
    fireKillCallbacks();
}

void TweenNode::becomeNested(const std::shared_ptr<TweenNode>& parent) {
    nested_ = true;
    parent_ = parent;
    delay = 0;
    delayDone_ = true;
    // An endless child would have no end on the parent's timeline, so it becomes a single loop.
    if (loops < 0) loops = 1;
}

double TweenNode::easeAt(double p) const {
    if (customEase) return customEase(static_cast<float>(p));
    return easeValue(ease, p);
}

void TweenNode::fire(const Callback& callback, const char* name) {
    if (!callback) return;
    Callback copy = callback;  // the callback may replace itself
    try {
        copy();
    } catch (const std::exception& e) {
        Log::error(std::string("Tween ") + name + " callback failed: " + e.what());
    } catch (...) {
        Log::error(std::string("Tween ") + name + " callback failed: unknown exception");
    }
}

}  // namespace engine
