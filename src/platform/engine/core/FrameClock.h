#pragma once
// The frame loop's clocks. Game time is scaled by the time scale, unscaled
// time is not; both advance once per frame by the frame delta, which is
// capped at maximumDeltaTime (1/3 s by default) so a stall does not make
// everything jump. Real time since start is not capped: in real-time mode it
// is read live from the steady clock, in manual mode it is virtual and moves
// only when a frame begins (by the full requested delta).
#include <chrono>
#include <cstdint>

namespace engine {

enum class ClockMode { Manual, RealTime };

class FrameClock {
public:
    explicit FrameClock(ClockMode mode);

    ClockMode mode() const { return mode_; }

    // Begins a frame. Manual mode: `requestedDelta` seconds pass (virtual).
    // Real-time mode: a negative value means "measure since the last frame".
    void beginFrame(double requestedDelta);

    double time() const { return time_; }
    double deltaTime() const { return delta_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double realtimeSinceStartup() const;
    uint64_t frameCount() const { return frameCount_; }

    double timeScale() const { return timeScale_; }
    // Negative values are treated as 0. Takes effect from the next frame.
    void setTimeScale(double scale);
    double maximumDeltaTime() const { return maxDelta_; }
    void setMaximumDeltaTime(double seconds) { maxDelta_ = seconds; }

private:
    double measuredReal() const;

    ClockMode mode_;
    std::chrono::steady_clock::time_point origin_;
    double virtualReal_ = 0;
    double lastFrameReal_ = 0;
    double time_ = 0;
    double delta_ = 0;
    double unscaledTime_ = 0;
    double unscaledDelta_ = 0;
    double timeScale_ = 1;
    double maxDelta_ = 1.0 / 3.0;
    uint64_t frameCount_ = 0;
};

}  // namespace engine
