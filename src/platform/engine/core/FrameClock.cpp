/*
 * Turns a requested or measured step into the frame's deltas and adds them to the running game and
 * unscaled times.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

FrameClock::FrameClock(ClockMode mode) : mode_(mode), origin_(std::chrono::steady_clock::now()) {}

double FrameClock::measuredReal() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

double FrameClock::realtimeSinceStartup() const {
    return mode_ == ClockMode::Manual ? virtualReal_ : measuredReal();
}

void FrameClock::beginFrame(double requestedDelta) {
    double raw;
    if (mode_ == ClockMode::Manual) {
        raw = std::max(0.0, requestedDelta);
        virtualReal_ += raw;
    } else {
        double now = measuredReal();
        raw = requestedDelta >= 0 ? requestedDelta : now - lastFrameReal_;
        // Stored even when a delta was requested, so the next measured frame does not count this
        // span again.
        lastFrameReal_ = now;
    }
    ++frameCount_;
    // With the default cap and a time scale of 2, a raw 0.5 s gives 1/3 s unscaled and 2/3 s of
    // game time.
    unscaledDelta_ = std::min(raw, maxDelta_);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
}

void FrameClock::setTimeScale(double scale) { timeScale_ = std::max(0.0, scale); }

}  // namespace engine
