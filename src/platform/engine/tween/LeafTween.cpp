/*
 * Turns a time into a loop index and a position in that loop, writes the eased value, then fires
 * the step and complete callbacks. The start value is captured once, before the first write.
 * Tweens of zero length take a separate path, because the loop arithmetic divides by the duration.
 * Rewinding writes the start value without firing anything.
 */
#include "engine/tween/LeafTween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// started_ is not reset by rewind(), so a replay starts from the value captured first, not from
// what the target holds by then.
void LeafTween::startUp() {
    if (started_) return;
    started_ = true;
    captureStart();
}

// Odd yoyo loops run backwards: with duration 2, p = 0.5 in loop 1 eases 0.75.
double LeafTween::progressAt(int64_t k, double p) const {
    const bool mirrored = loopType == LoopType::Yoyo && (k % 2) == 1;
    return easeAt(mirrored ? (duration_ - p) / duration_ : p / duration_);
}

// A yoyo of two loops ends on a mirrored one, hence at 0. An infinite tween is taken as a single
// loop and ends at 1.
double LeafTween::finalProgress() const {
    const int64_t last = infinite() ? 0 : std::max<int64_t>(loops, 1) - 1;
    const bool mirrored = loopType == LoopType::Yoyo && (last % 2) == 1;
    return easeAt(mirrored ? 0.0 : 1.0);
}

void LeafTween::seek(double time, PlayContext& ctx) {
    startUp();
    if (duration_ <= 0) {
        seekZeroDuration(time, ctx);
        return;
    }
    const int64_t loopCount = std::max<int64_t>(loops, 1);
    const double total = infinite() ? std::numeric_limits<double>::infinity() : duration_ * loopCount;
    const double t = std::clamp(time, 0.0, total);
    // At the end but not yet complete: a kill with completion from a step callback.
    if (applied_ && t == time_ && (complete_ || t < total)) return;

    int64_t k;
    double p;
    int64_t done;
    // Exactly at the end, floor() would name a loop past the last one: duration 1, 3 loops and t =
    // 3 would give loop 3 at p = 0. Pinning it to loop 2 at p = 1 shows the end value.
    if (!infinite() && t >= total) {
        k = loopCount - 1;
        p = duration_;
        done = loopCount;
    } else {
        k = static_cast<int64_t>(std::floor(t / duration_));
        p = std::max(0.0, t - static_cast<double>(k) * duration_);
        done = k;
    }
    applyProgress(progressAt(k, p));
    applied_ = true;
    time_ = t;
    const int64_t before = completedLoops_;
    completedLoops_ = done;
    if (t < total) complete_ = false;
    if (ctx.fireProgress) {
        // Fires once for each loop finished since the last seek: with duration 1, going from 0.5
        // to 2.5 fires twice. A backward seek fires none, as done is not above before.
        for (int64_t i = before; i < done; ++i) {
            fire(onStepComplete, "step-complete");
            if (ctx.aborted()) return;
        }
    }
    if (!infinite() && t >= total && !complete_) {
        complete_ = true;
        if (ctx.fireComplete) fire(onComplete, "complete");
    }
}

void LeafTween::seekZeroDuration(double time, PlayContext& ctx) {
    const int64_t loopCount = std::max<int64_t>(loops, 1);
    // With no length, time 0 or later means finished and a negative time means not yet begun.
    if (time >= 0) {
        if (complete_ && applied_) return;
        applyProgress(finalProgress());
        applied_ = true;
        const int64_t before = completedLoops_;
        completedLoops_ = loopCount;
        if (ctx.fireProgress) {
            for (int64_t i = before; i < loopCount; ++i) {
                fire(onStepComplete, "step-complete");
                if (ctx.aborted()) return;
            }
        }
        complete_ = true;
        if (ctx.fireComplete) fire(onComplete, "complete");
    } else if (complete_ || !applied_) {
        applyProgress(easeAt(0));
        applied_ = true;
        complete_ = false;
        completedLoops_ = 0;
    }
}

// Plays just one loop and leaves complete_ alone, so repeated calls keep counting loops.
void LeafTween::playZeroLengthLoop(PlayContext& ctx) {
    startUp();
    applyProgress(easeAt(1));
    applied_ = true;
    ++completedLoops_;
    if (ctx.fireProgress) fire(onStepComplete, "step-complete");
}

void LeafTween::rewind() {
    if (!started_) return;
    applyProgress(easeAt(0));
    applied_ = true;
    time_ = 0;
    completedLoops_ = 0;
    complete_ = false;
}

void LeafTween::jumpToEnd(PlayContext& ctx) {
    if (duration_ <= 0) {
        // Time 0 is already the end of a tween without length.
        seek(0, ctx);
        return;
    }
    seek(duration_ * static_cast<double>(std::max<int64_t>(loops, 1)), ctx);
}

}  // namespace engine
