/*
 * Plays child tweens and callbacks placed on a timeline. Building edits the items, the mark and
 * the length; startUp() then fixes the layout by adding the lead-in and sorting. seek() walks
 * forward or backward loop by loop, and each stretch goes through playTo() and timelinePos() to
 * applyTimeline(), which seeks the children. loop_, p_ and prevPos_ carry the position from one
 * seek to the next. Callbacks may abort the play, so ctx.aborted() is checked before more state is
 * changed.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <limits>

namespace engine {

// The delay becomes part of the start: at 1 with delay 0.5 and a full duration of 2, the item
// spans 1.5 to 3.5. The timeline grows only if that end lies beyond the current one.
void SequenceNode::insert(double at, const std::shared_ptr<TweenNode>& tween) {
    at = std::max(0.0, at);
    const double start = at + std::max(0.0, tween->delay);
    tween->becomeNested(shared_from_this());
    const double end = start + tween->fullDuration();
    items_.push_back({start, end, tween, {}});
    mark_ = start;
    duration_ = std::max(duration_, end);
}

void SequenceNode::insertCallback(double at, Callback callback) {
    at = std::max(0.0, at);
    // A null tween is what marks an item as a callback.
    items_.push_back({at, at, nullptr, std::move(callback)});
    mark_ = at;
    duration_ = std::max(duration_, at);
}

// Existing items move by the delay plus all loops: delay 0.5 and two loops of 1 s shift an item at
// 0 to 2.5. An infinite tween counts as one loop, since an infinite shift would push the others
// out of reach.
void SequenceNode::prepend(const std::shared_ptr<TweenNode>& tween) {
    const double loopsCount = tween->infinite() ? 1.0 : static_cast<double>(std::max<int64_t>(tween->loops, 1));
    const double shift = std::max(0.0, tween->delay) + tween->loopDuration() * loopsCount;
    for (Item& it : items_) {
        it.start += shift;
        it.end += shift;
    }
    duration_ += shift;
    insert(0, tween);
}

void SequenceNode::appendInterval(double interval) {
    // Set before the timeline grows, so a join() after a 1 s interval on a 2 s timeline starts at
    // 2, not 3.
    mark_ = duration_;
    duration_ += std::max(0.0, interval);
}

void SequenceNode::prependInterval(double interval) {
    interval = std::max(0.0, interval);
    for (Item& it : items_) {
        it.start += interval;
        it.end += interval;
    }
    duration_ += interval;
    mark_ = 0;
}

// Searches nested sequences too, so an indirect parent is found as well.
bool SequenceNode::contains(const TweenNode* node) const {
    for (const Item& it : items_) {
        if (!it.tween) continue;
        if (it.tween.get() == node) return true;
        if (auto* inner = dynamic_cast<const SequenceNode*>(it.tween.get()); inner && inner->contains(node)) return true;
    }
    return false;
}

double SequenceNode::elapsed() const { return static_cast<double>(loop_) * loopDuration() + p_; }

// Runs once, as a second pass would add the lead-in again. The sort lets applyTimeline() stop at
// the first item that starts too late; being stable, it keeps items with equal starts in the order
// they were added.
void SequenceNode::startUp() {
    if (started_) return;
    started_ = true;
    for (Item& it : items_) {
        it.start += leadIn_;
        it.end += leadIn_;
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    // While set, a callback lying exactly at the starting position counts as passed; otherwise one
    // at 0 would not fire.
    entering_ = true;
    loop_ = 0;
    p_ = 0;
    prevPos_ = timelinePos(0, 0);
}

// Easing bends the position on the whole timeline, not the single tweens. With a linear ease and
// length 4, p = 1 in an odd yoyo loop gives 3.
double SequenceNode::timelinePos(int64_t loop, double p) const {
    const double length = loopDuration();
    if (length <= 0) return 0;
    const bool mirrored = loopType == LoopType::Yoyo && (loop % 2) == 1;
    // Overshooting eases are clamped: nothing plays beyond either end of the
    // timeline, and callbacks at its ends are not passed twice.
    return std::clamp(length * easeAt((mirrored ? length - p : p) / length), 0.0, length);
}

void SequenceNode::seek(double time, PlayContext& ctx) {
    startUp();
    const double length = loopDuration();
    if (length <= 0) {
        if (time < 0) {
            if (complete_ || completedLoops_ > 0) rewind();
            return;
        }
        if (complete_) return;
        for (;;) {
            playTo(0, ctx);
            if (ctx.aborted() || !finishLoop(ctx)) return;
        }
    }
    const double total = infinite() ? std::numeric_limits<double>::infinity()
                                    : length * static_cast<double>(std::max<int64_t>(loops, 1));
    const double t = std::clamp(time, 0.0, total);
    // Equality goes forward, so a first seek to 0 still plays the items that start at 0.
    if (t >= elapsed())
        forwardTo(t, ctx);
    else
        backwardTo(t, ctx);
}

// Plays each crossed loop to its end before starting the next, so no callback or end value is
// skipped. With length 2, a seek from 0 to 5 plays two full loops and then stops at 1 in the
// third.
void SequenceNode::forwardTo(double t, PlayContext& ctx) {
    const double length = loopDuration();
    for (;;) {
        const double local = t - static_cast<double>(loop_) * length;
        if (local < length) {
            playTo(local, ctx);
            return;
        }
        playTo(length, ctx);
        if (ctx.aborted() || !finishLoop(ctx)) return;
    }
}

void SequenceNode::backwardTo(double t, PlayContext& ctx) {
    const double length = loopDuration();
    complete_ = false;
    for (;;) {
        const double local = t - static_cast<double>(loop_) * length;
        if (local >= 0 || loop_ == 0) {
            playTo(std::max(0.0, local), ctx);
            completedLoops_ = loop_;
            return;
        }
        playTo(0, ctx);
        if (ctx.aborted()) return;
        --loop_;
        completedLoops_ = loop_;
        // A yoyo needs no such jump: its previous loop ended at the very position where this one
        // starts.
        if (loopType == LoopType::Restart) {
            // The previous loop ended with everything at its end.
            PlayContext silent{ctx.root, false, false};
            applyTimeline(timelinePos(loop_, length), silent);
        }
        p_ = length;
    }
}

// Returns true when another loop has begun. completedLoops_ is raised before the step callback,
// which therefore sees the new count.
bool SequenceNode::finishLoop(PlayContext& ctx) {
    completedLoops_ = loop_ + 1;
    if (ctx.fireProgress) {
        fire(onStepComplete, "step-complete");
        if (ctx.aborted()) return false;
    }
    if (!infinite() && loop_ + 1 >= std::max<int64_t>(loops, 1)) {
        complete_ = true;
        if (ctx.fireComplete) fire(onComplete, "complete");
        return false;
    }
    ++loop_;
    p_ = 0;
    // Restart puts the children back and re-enters at the start, so callbacks at 0 fire again in
    // every loop. Yoyo keeps prevPos_ and continues from the turning point, where a callback
    // already passed must not fire twice.
    if (loopType == LoopType::Restart) {
        rewindChildren();
        prevPos_ = timelinePos(loop_, 0);
        entering_ = true;
    }
    return true;
}

// An aborted pass returns early and leaves p_ as it was.
void SequenceNode::playTo(double local, PlayContext& ctx) {
    applyTimeline(timelinePos(loop_, local), ctx);
    if (ctx.aborted()) return;
    p_ = local;
    entering_ = false;
}

void SequenceNode::applyTimeline(double q, PlayContext& ctx) {
    const double p = prevPos_;
    if (q >= p) {
        // Forward in start order, so later tweens of one value win and read
        // their start values after the earlier ones have played.
        for (Item& it : items_) {
            if (it.start > q) break;
            if (!it.tween) {
                // Forward covers positions above p up to and including q; backward covers q up to
                // but not including p. A callback at 2 thus fires on the move from 1 to 2 but not
                // again from 2 to 3.
                const bool passed = entering_ ? it.start >= p : it.start > p;
                if (passed && ctx.fireProgress) {
                    fire(it.callback, "sequence");
                    if (ctx.aborted()) return;
                }
                continue;
            }
            it.reached = true;
            // Tweens already past their end are sought too; the time may exceed their length, and
            // the child clamps it.
            it.tween->seek(q - it.start, ctx);
            if (ctx.aborted()) return;
        }
    } else {
        // In reverse, the earliest tween writes last and wins. With A at 0 to 1 and B at 1 to 2 on
        // one value, going back to 0.5 first returns B to its start and then applies A.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (!it->tween) {
                if (it->start < p && it->start >= q && ctx.fireProgress) {
                    fire(it->callback, "sequence");
                    if (ctx.aborted()) return;
                }
                continue;
            }
            // Seeking a tween that was not reached would make it capture its start value too
            // early.
            if (!it->reached) continue;
            it->tween->seek(q - it->start, ctx);
            if (ctx.aborted()) return;
        }
    }
    prevPos_ = q;
}

// Latest first, so a value shared by several tweens ends up at the start value of the earliest.
void SequenceNode::rewindChildren() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->reached) it->tween->rewind();
    }
}

void SequenceNode::rewind() {
    if (!started_) return;
    rewindChildren();
    loop_ = 0;
    p_ = 0;
    prevPos_ = timelinePos(0, 0);
    completedLoops_ = 0;
    complete_ = false;
    entering_ = true;
}

// Sends each child to its own end instead of playing the loops; callbacks placed on the timeline
// are not fired.
void SequenceNode::jumpToEnd(PlayContext& ctx) {
    startUp();
    for (Item& it : items_) {
        if (!it.tween) continue;
        it.reached = true;
        it.tween->jumpToEnd(ctx);
        if (ctx.aborted()) return;
    }
    const double length = loopDuration();
    const int64_t last = infinite() ? 0 : std::max<int64_t>(loops, 1) - 1;
    loop_ = last;
    p_ = length;
    // The children now stand at their ends, so the position must say so before the comparison
    // below. A yoyo of two loops has q = 0 with a linear ease and is then moved back silently.
    prevPos_ = length;
    const double q = timelinePos(last, length);
    if (q != prevPos_) {
        // A yoyo ending on a backward loop finishes at the start.
        PlayContext silent{ctx.root, false, false};
        applyTimeline(q, silent);
    }
    completedLoops_ = last + 1;
    if (!complete_) {
        complete_ = true;
        if (ctx.fireComplete) fire(onComplete, "complete");
    }
}

// One dead target anywhere inside, nested sequences included, makes the whole sequence count as
// dead.
bool SequenceNode::targetsAlive() const {
    if (!target.isAlive()) return false;
    for (const Item& it : items_) {
        if (it.tween && !it.tween->targetsAlive()) return false;
    }
    return true;
}

// Plays a single pass at position 0; finishLoop() then counts it and either completes or prepares
// the next.
void SequenceNode::playZeroLengthLoop(PlayContext& ctx) {
    startUp();
    playTo(0, ctx);
    if (!ctx.aborted()) finishLoop(ctx);
}

// Fires nothing, so the whole tree can be marked before any kill callback runs.
void SequenceNode::setKilledFlags() {
    killed_ = true;
    for (Item& it : items_) {
        if (it.tween) it.tween->setKilledFlags();
    }
}

// Children report before the sequence itself, in item order.
void SequenceNode::fireKillCallbacks() {
    for (Item& it : items_) {
        if (it.tween) it.tween->fireKillCallbacks();
    }
    fire(onKill, "kill");
}

}  // namespace engine
